<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>MenuEntries</name>
    <message>
        <source>Clean Clipboard</source>
        <translation>清理剪贴板</translation>
    </message>
    <message>
        <source>Show QuietQuill</source>
        <translation>显示 QuietQuill</translation>
    </message>
    <message>
        <source>Quit QuietQuill</source>
        <translation>退出 QuietQuill</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>%1 loaded</source>
        <translation>已加载 %1</translation>
    </message>
    <message>
        <source>%1 text extracted</source>
        <translation>%1 已提取文本</translation>
    </message>
    <message numerus="yes">
        <source>%n files loaded</source>
        <translation>
            <numerusform>已加载 %n 个文件</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1, %n failed</source>
        <translation>
            <numerusform>%1，%n 个失败</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files processed</source>
        <translation>
            <numerusform>已处理 %n 个文件</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rules imported</source>
        <translation>
            <numerusform>已导入 %n 条规则</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n high</source>
        <translation>
            <numerusform>%n 高</numerusform>
        </translation>
    </message>
    <message>
        <source>Export failed</source>
        <translation>导出失败</translation>
    </message>
    <message>
        <source>Client name</source>
        <translation>客户名称</translation>
    </message>
    <message>
        <source>Exported to %1</source>
        <translation>已导出到 %1</translation>
    </message>
    <message>
        <source>Last saved at %1</source>
        <translation>上次保存于 %1</translation>
    </message>
</context>
<context>
    <name>SharedText</name>
    <message numerus="yes">
        <source>%n active mappings.</source>
        <translation>
            <numerusform>%n 条当前映射。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n high-risk detections are disabled.</source>
        <translation>
            <numerusform>%n 个高风险检测项已被禁用。</numerusform>
        </translation>
    </message>
    <message>
        <source>Clipboard loaded</source>
        <translation>已读取剪贴板</translation>
    </message>
    <message>
        <source>Clipboard permission needed</source>
        <translation>需要剪贴板权限</translation>
    </message>
    <message>
        <source>Use TXT, MD, JSON, YAML, LOG, ENV, PDF, or DOCX</source>
        <translation>请使用 TXT、MD、JSON、YAML、LOG、ENV、PDF 或 DOCX</translation>
    </message>
    <message>
        <source>Could not extract text from this file</source>
        <translation>无法从此文件提取文本</translation>
    </message>
    <message>
        <source>No files loaded</source>
        <translation>未加载文件</translation>
    </message>
    <message>
        <source>Batch cleared</source>
        <translation>已清空批量文件</translation>
    </message>
    <message>
        <source>Sample loaded</source>
        <translation>已加载示例</translation>
    </message>
    <message>
        <source>Manual marks cleared after edit</source>
        <translation>编辑后已清除手动标记</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>已复制</translation>
    </message>
    <message>
        <source>Clipboard unavailable</source>
        <translation>剪贴板不可用</translation>
    </message>
    <message>
        <source>Nothing to scan</source>
        <translation>没有可扫描的内容</translation>
    </message>
    <message>
        <source>Scan complete</source>
        <translation>扫描完成</translation>
    </message>
    <message>
        <source>Nothing to export</source>
        <translation>没有可导出的内容</translation>
    </message>
    <message>
        <source>Nothing to clean</source>
        <translation>没有可清理的内容</translation>
    </message>
    <message>
        <source>Review fresh scan, then clean</source>
        <translation>请先检查最新扫描，再清理</translation>
    </message>
    <message>
        <source>Nothing to copy</source>
        <translation>没有可复制的内容</translation>
    </message>
    <message>
        <source>Cleaned, copied, and saved</source>
        <translation>已清理、复制并保存</translation>
    </message>
    <message>
        <source>Cleaned and copied; mapping not saved</source>
        <translation>已清理并复制；映射未保存</translation>
    </message>
    <message>
        <source>Cleaned and copied; encrypted save failed</source>
        <translation>已清理并复制；加密保存失败</translation>
    </message>
    <message>
        <source>Cleaned and copied</source>
        <translation>已清理并复制</translation>
    </message>
    <message>
        <source>Clipboard has no text</source>
        <translation>剪贴板没有可清理文本</translation>
    </message>
    <message>
        <source>Clipboard cleaned from menu</source>
        <translation>已通过菜单清理剪贴板</translation>
    </message>
    <message>
        <source>Clipboard cleaned from shortcut</source>
        <translation>已通过全局快捷键清理剪贴板</translation>
    </message>
    <message>
        <source>Quick clean failed</source>
        <translation>快捷清理失败</translation>
    </message>
    <message>
        <source>Passphrase required</source>
        <translation>需要口令</translation>
    </message>
    <message>
        <source>No saved mapping</source>
        <translation>没有已保存的映射</translation>
    </message>
    <message>
        <source>Saved mapping unlocked</source>
        <translation>已解锁保存的映射</translation>
    </message>
    <message>
        <source>Wrong passphrase or corrupt mapping</source>
        <translation>口令错误或映射已损坏</translation>
    </message>
    <message>
        <source>Placeholders restored</source>
        <translation>已还原占位符</translation>
    </message>
    <message>
        <source>No mapping available</source>
        <translation>没有可用的映射</translation>
    </message>
    <message>
        <source>Restored text copied</source>
        <translation>已复制还原文本</translation>
    </message>
    <message>
        <source>Session cleared</source>
        <translation>已清空会话</translation>
    </message>
    <message>
        <source>Select text first</source>
        <translation>请先选择文本</translation>
    </message>
    <message>
        <source>Selection marked</source>
        <translation>已标记选中内容</translation>
    </message>
    <message>
        <source>Name and pattern required</source>
        <translation>需要填写名称和匹配内容</translation>
    </message>
    <message>
        <source>Fix regex pattern</source>
        <translation>请修正正则表达式</translation>
    </message>
    <message>
        <source>Rule updated</source>
        <translation>已更新规则</translation>
    </message>
    <message>
        <source>Rule added</source>
        <translation>已添加规则</translation>
    </message>
    <message>
        <source>Import failed</source>
        <translation>导入失败</translation>
    </message>
    <message>
        <source>No rules to export</source>
        <translation>没有可导出的规则</translation>
    </message>
    <message>
        <source>Run a fresh scan first</source>
        <translation>请先重新扫描</translation>
    </message>
    <message>
        <source>Local settings, rules, and saved mappings cleared</source>
        <translation>已清空本地设置、规则和保存的映射</translation>
    </message>
    <message>
        <source>Active and saved mappings cleared</source>
        <translation>已清空当前映射和保存的映射</translation>
    </message>
    <message>
        <source>Saved mapping cleared</source>
        <translation>已清空保存的映射</translation>
    </message>
    <message>
        <source>Ready to paste</source>
        <translation>可以粘贴</translation>
    </message>
    <message>
        <source>Review before paste</source>
        <translation>粘贴前检查</translation>
    </message>
    <message>
        <source>Not ready yet</source>
        <translation>尚未就绪</translation>
    </message>
    <message>
        <source>Waiting for source</source>
        <translation>等待原文</translation>
    </message>
    <message>
        <source>Fresh scan, current output, and restore mapping are ready.</source>
        <translation>最新扫描、当前输出和还原映射均已就绪。</translation>
    </message>
    <message>
        <source>Nothing blocks you, but one warning needs a human check.</source>
        <translation>没有阻碍，但有一项警告需要人工确认。</translation>
    </message>
    <message>
        <source>Finish the failed checks before sending content to an AI tool.</source>
        <translation>请先完成未通过的检查，再将内容发送给 AI 工具。</translation>
    </message>
    <message>
        <source>Paste or import text to start a local privacy review.</source>
        <translation>粘贴或导入文本，开始本地隐私检查。</translation>
    </message>
    <message>
        <source>Source ready</source>
        <translation>原文就绪</translation>
    </message>
    <message>
        <source>Original Text has content.</source>
        <translation>原文已有内容。</translation>
    </message>
    <message>
        <source>Paste source text first.</source>
        <translation>请先粘贴原文。</translation>
    </message>
    <message>
        <source>Fresh scan</source>
        <translation>最新扫描</translation>
    </message>
    <message>
        <source>Detections match the current source text.</source>
        <translation>检测项与当前原文一致。</translation>
    </message>
    <message>
        <source>Run Scan before sending cleaned text.</source>
        <translation>发送清理后文本前请先扫描。</translation>
    </message>
    <message>
        <source>Cleaned output</source>
        <translation>清理结果</translation>
    </message>
    <message>
        <source>Generate Cleaned Prompt before pasting to AI.</source>
        <translation>粘贴到 AI 前请先生成清理后提示词。</translation>
    </message>
    <message>
        <source>Cleaned Prompt has manual edits; review them before paste.</source>
        <translation>清理后提示词有手动修改；粘贴前请检查。</translation>
    </message>
    <message>
        <source>Cleaned Prompt is stale; run Clean &amp; Copy again.</source>
        <translation>清理后提示词已过期；请重新清理并复制。</translation>
    </message>
    <message>
        <source>Cleaned Prompt matches current detections.</source>
        <translation>清理后提示词与当前检测项一致。</translation>
    </message>
    <message>
        <source>High-risk enabled</source>
        <translation>高风险已启用</translation>
    </message>
    <message>
        <source>No high-risk detections are disabled.</source>
        <translation>没有高风险检测项被禁用。</translation>
    </message>
    <message>
        <source>Restore mapping</source>
        <translation>还原映射</translation>
    </message>
    <message>
        <source>Clean &amp; Copy must run before placeholders can be restored.</source>
        <translation>需先清理并复制，才能还原占位符。</translation>
    </message>
    <message>
        <source>Local-only mode</source>
        <translation>仅本地模式</translation>
    </message>
    <message>
        <source>Local-only mode is enabled.</source>
        <translation>仅本地模式已启用。</translation>
    </message>
    <message>
        <source>Local-only mode is off; confirm this is intentional.</source>
        <translation>仅本地模式已关闭；请确认这是有意为之。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>加载</translation>
    </message>
    <message>
        <source>high</source>
        <translation>高</translation>
    </message>
    <message>
        <source>medium</source>
        <translation>中</translation>
    </message>
    <message>
        <source>low</source>
        <translation>低</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>网络</translation>
    </message>
    <message>
        <source>Auto scan</source>
        <translation>自动扫描</translation>
    </message>
    <message>
        <source>Manual scan</source>
        <translation>手动扫描</translation>
    </message>
    <message>
        <source>Large manual scan</source>
        <translation>大文本手动扫描</translation>
    </message>
    <message>
        <source>Secrets</source>
        <translation>密钥</translation>
    </message>
    <message>
        <source>Contact</source>
        <translation>联系方式</translation>
    </message>
    <message>
        <source>Personal</source>
        <translation>个人</translation>
    </message>
    <message>
        <source>Finance</source>
        <translation>财务</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Url Param</source>
        <translation>URL 参数</translation>
    </message>
    <message>
        <source>Secret</source>
        <translation>密钥</translation>
    </message>
    <message>
        <source>Api Key</source>
        <translation>API Key</translation>
    </message>
    <message>
        <source>Database Url</source>
        <translation>数据库 URL</translation>
    </message>
    <message>
        <source>Ip Address</source>
        <translation>IP 地址</translation>
    </message>
    <message>
        <source>Person</source>
        <translation>人名</translation>
    </message>
    <message>
        <source>Company</source>
        <translation>公司</translation>
    </message>
    <message>
        <source>China Id Card</source>
        <translation>身份证号</translation>
    </message>
    <message>
        <source>Bank Card</source>
        <translation>银行卡</translation>
    </message>
    <message>
        <source>Social Credit Code</source>
        <translation>社会信用代码</translation>
    </message>
    <message>
        <source>Wechat Id</source>
        <translation>微信号</translation>
    </message>
    <message>
        <source>Qq Id</source>
        <translation>QQ 号</translation>
    </message>
    <message>
        <source>Wechat Work Id</source>
        <translation>企业微信</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>邮箱</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>电话</translation>
    </message>
    <message>
        <source>Url</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>Credit Card</source>
        <translation>信用卡</translation>
    </message>
    <message>
        <source>Ssn</source>
        <translation>SSN</translation>
    </message>
    <message>
        <source>Iban</source>
        <translation>IBAN</translation>
    </message>
    <message>
        <source>Jwt</source>
        <translation>JWT</translation>
    </message>
    <message>
        <source>Bearer Token</source>
        <translation>Bearer 令牌</translation>
    </message>
    <message>
        <source>Private Key</source>
        <translation>私钥</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Internal Host</source>
        <translation>内网主机</translation>
    </message>
    <message>
        <source>Mac Address</source>
        <translation>MAC 地址</translation>
    </message>
    <message>
        <source>Private key</source>
        <translation>私钥</translation>
    </message>
    <message>
        <source>Database URL</source>
        <translation>数据库 URL</translation>
    </message>
    <message>
        <source>Bearer token</source>
        <translation>Bearer 令牌</translation>
    </message>
    <message>
        <source>Basic auth</source>
        <translation>Basic 认证</translation>
    </message>
    <message>
        <source>OpenAI key</source>
        <translation>OpenAI 密钥</translation>
    </message>
    <message>
        <source>Anthropic key</source>
        <translation>Anthropic 密钥</translation>
    </message>
    <message>
        <source>Google API key</source>
        <translation>Google API 密钥</translation>
    </message>
    <message>
        <source>AWS access key</source>
        <translation>AWS 访问密钥</translation>
    </message>
    <message>
        <source>GitHub token</source>
        <translation>GitHub 令牌</translation>
    </message>
    <message>
        <source>Stripe key</source>
        <translation>Stripe 密钥</translation>
    </message>
    <message>
        <source>Slack token</source>
        <translation>Slack 令牌</translation>
    </message>
    <message>
        <source>Key/value secret</source>
        <translation>键值密钥</translation>
    </message>
    <message>
        <source>Credit card</source>
        <translation>信用卡</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>IP 地址</translation>
    </message>
    <message>
        <source>Internal host</source>
        <translation>内网主机</translation>
    </message>
    <message>
        <source>MAC address</source>
        <translation>MAC 地址</translation>
    </message>
    <message>
        <source>China mobile</source>
        <translation>中国手机号</translation>
    </message>
    <message>
        <source>China ID card</source>
        <translation>中国身份证</translation>
    </message>
    <message>
        <source>Unified social credit code</source>
        <translation>统一社会信用代码</translation>
    </message>
    <message>
        <source>Bank card</source>
        <translation>银行卡</translation>
    </message>
    <message>
        <source>Chinese name</source>
        <translation>中文姓名</translation>
    </message>
    <message>
        <source>Chinese address</source>
        <translation>中文地址</translation>
    </message>
    <message>
        <source>WeChat ID</source>
        <translation>微信号</translation>
    </message>
    <message>
        <source>WeCom ID</source>
        <translation>企业微信号</translation>
    </message>
    <message>
        <source>Named person</source>
        <translation>人名</translation>
    </message>
    <message>
        <source>URL parameter</source>
        <translation>URL 参数</translation>
    </message>
    <message>
        <source>Quoted secret</source>
        <translation>引号内密钥</translation>
    </message>
    <message>
        <source>Generic secret</source>
        <translation>通用密钥</translation>
    </message>
    <message>
        <source>Phone number</source>
        <translation>电话号码</translation>
    </message>
    <message>
        <source>Person name</source>
        <translation>人名（正文）</translation>
    </message>
    <message>
        <source>Chinese person name</source>
        <translation>中文人名（正文）</translation>
    </message>
    <message>
        <source>Street address</source>
        <translation>街道地址</translation>
    </message>
    <message>
        <source>Chinese street address</source>
        <translation>中文地址（正文）</translation>
    </message>
    <message>
        <source>Organisation</source>
        <translation>机构名称</translation>
    </message>
    <message>
        <source>Chinese organisation</source>
        <translation>中文机构名称</translation>
    </message>
    <message>
        <source>China ID card (grouped)</source>
        <translation>中国身份证（分组）</translation>
    </message>
    <message>
        <source>UnionPay card</source>
        <translation>银联卡</translation>
    </message>
    <message>
        <source>Card number</source>
        <translation>卡号</translation>
    </message>
    <message>
        <source>IBAN (grouped)</source>
        <translation>IBAN（分组）</translation>
    </message>
    <message>
        <source>WeChat ID (loose)</source>
        <translation>微信号（宽松匹配）</translation>
    </message>
    <message>
        <source>Settings could not be saved</source>
        <translation>设置无法保存</translation>
    </message>
    <message>
        <source>Rules could not be saved</source>
        <translation>规则无法保存</translation>
    </message>
    <message>
        <source>Saved mapping could not be cleared</source>
        <translation>无法清除已保存的映射</translation>
    </message>
    <message>
        <source>Nothing was copied: review the fresh scan, then press Clean &amp; Copy again</source>
        <translation>尚未复制任何内容：请查看最新扫描结果，然后再次点击“清理并复制”</translation>
    </message>
    <message>
        <source>A saved mapping is waiting: unlock it in Privacy</source>
        <translation>有一份已保存的映射：可在“隐私”中解锁</translation>
    </message>
    <message>
        <source>Clear this session?</source>
        <translation>清空此会话？</translation>
    </message>
    <message>
        <source>The text, the cleaned prompt, the reply and the mapping go, and the saved encrypted mapping on this device is deleted too.</source>
        <translation>文本、清理后提示词、回复和映射都会清除，本设备上保存的加密映射也会一并删除。</translation>
    </message>
    <message>
        <source>Clear all local data?</source>
        <translation>清除所有本地数据？</translation>
    </message>
    <message>
        <source>This deletes your custom rules, your settings and the saved encrypted mapping on this device, and empties the workspace.</source>
        <translation>这会删除你的自定义规则、设置和本设备上保存的加密映射，并清空工作区。</translation>
    </message>
    <message>
        <source>Replace the edited source?</source>
        <translation>替换已编辑的原文？</translation>
    </message>
    <message>
        <source>Loading this file replaces the text you edited in the source pane.</source>
        <translation>载入此文件会替换你在原文窗格中编辑的文本。</translation>
    </message>
    <message>
        <source>Clear Session</source>
        <translation>清空会话</translation>
    </message>
    <message>
        <source>Clear Local Data</source>
        <translation>清空本地数据</translation>
    </message>
    <message>
        <source>Nothing restored: the reply&apos;s placeholders are not in this mapping</source>
        <translation>未还原：回复中的占位符不在此映射中</translation>
    </message>
    <message>
        <source>No placeholders to restore</source>
        <translation>没有可还原的占位符</translation>
    </message>
    <message>
        <source>New conversation started</source>
        <translation>已开始新对话</translation>
    </message>
    <message>
        <source>A conversation needs a name</source>
        <translation>对话需要名称</translation>
    </message>
    <message>
        <source>That name is too long</source>
        <translation>名称太长</translation>
    </message>
    <message>
        <source>Conversation deleted</source>
        <translation>对话已删除</translation>
    </message>
    <message>
        <source>Saved conversations could not be updated</source>
        <translation>无法更新已保存的对话</translation>
    </message>
    <message>
        <source>Delete this conversation?</source>
        <translation>删除此对话？</translation>
    </message>
    <message>
        <source>Its mapping goes with it, so replies from that chat can no longer be restored.</source>
        <translation>其映射将一并删除，该对话的回复将无法再还原。</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message numerus="yes">
        <source>%n custom rules stopped early; later matches may be missing.</source>
        <translation>
            <numerusform>%n 条自定义规则提前停止，后面的匹配可能缺失。</numerusform>
        </translation>
    </message>
    <message>
        <source>Custom rules</source>
        <translation>自定义规则</translation>
    </message>
    <message>
        <source>This PDF took too long to read</source>
        <translation>读取此 PDF 耗时过长</translation>
    </message>
    <message>
        <source>Import cancelled</source>
        <translation>已取消导入</translation>
    </message>
    <message>
        <source>The encryption self-check failed, so the mapping cannot be saved</source>
        <translation>加密自检未通过，因此无法保存映射</translation>
    </message>
    <message>
        <source>Some saved settings could not be read and were reset; a copy was kept</source>
        <translation>部分已保存的设置无法读取，已恢复默认值；原内容已另存一份</translation>
    </message>
    <message>
        <source>Clipboard text is too large to clean</source>
        <translation>剪贴板文本过大，无法清理</translation>
    </message>
    <message>
        <source>Clipboard text is too large to load</source>
        <translation>剪贴板文本过大，无法载入</translation>
    </message>
    <message>
        <source>Previous text restored</source>
        <translation>已恢复之前的文本</translation>
    </message>
</context>
<context>
    <name>ShortcutNotice</name>
    <message>
        <source>The global shortcut is unavailable here; use Clean Clipboard in the tray menu or the QuietQuill menu.</source>
        <translation>此处无法使用全局快捷键；请使用托盘菜单或 QuietQuill 菜单中的“清理剪贴板”。</translation>
    </message>
    <message>
        <source>Ctrl+Shift+M works only while an X11 window has the keyboard focus; elsewhere use Clean Clipboard in the tray menu or the QuietQuill menu.</source>
        <translation>Ctrl+Shift+M 仅在 X11 窗口获得键盘焦点时有效；在其他位置请使用托盘菜单或 QuietQuill 菜单中的“清理剪贴板”。</translation>
    </message>
</context>
<context>
    <name>ThoroughDetection</name>
    <message>
        <source>Also finds names, addresses, organisations, phone numbers in every format, grouped card and ID numbers and loose secrets in ordinary prose, and every other occurrence of what it found. Long texts take longer to scan.</source>
        <translation>还会在普通文本中查找姓名、地址、机构名称、各种格式的电话号码、分组书写的卡号和证件号以及零散的密钥，并找出已发现内容在别处的每一次出现。长文本扫描会更久。</translation>
    </message>
</context>
<context>
    <name>qq::BatchFilesModel</name>
    <message>
        <source>Load</source>
        <translation>加载</translation>
    </message>
    <message>
        <source>Queued</source>
        <translation>待处理</translation>
    </message>
</context>
<context>
    <name>qq::ConversationBar</name>
    <message>
        <source>Conversation</source>
        <translation>对话</translation>
    </message>
    <message>
        <source>New conversation</source>
        <translation>新建对话</translation>
    </message>
    <message>
        <source>Rename conversation</source>
        <translation>重命名对话</translation>
    </message>
    <message>
        <source>Delete conversation</source>
        <translation>删除对话</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
</context>
<context>
    <name>qq::ConversationListModel</name>
    <message numerus="yes">
        <source>%n messages</source>
        <translation>
            <numerusform>%n 条消息</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n mappings</source>
        <translation>
            <numerusform>%n 个映射</numerusform>
        </translation>
    </message>
    <message>
        <source>Conversation %1</source>
        <translation>对话 %1</translation>
    </message>
</context>
<context>
    <name>qq::DetectionsModel</name>
    <message>
        <source>No matches</source>
        <translation>无匹配</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>禁用</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
</context>
<context>
    <name>qq::DetectionsPanel</name>
    <message>
        <source>Privacy Report</source>
        <translation>隐私报告</translation>
    </message>
    <message>
        <source>No original values</source>
        <translation>不含原始值</translation>
    </message>
    <message>
        <source>Enable all</source>
        <translation>全部启用</translation>
    </message>
    <message>
        <source>Disable all</source>
        <translation>全部禁用</translation>
    </message>
</context>
<context>
    <name>qq::FilesPanel</name>
    <message>
        <source>Add Files</source>
        <translation>添加文件</translation>
    </message>
    <message>
        <source>Process</source>
        <translation>处理</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>加载</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Entities</source>
        <translation>实体</translation>
    </message>
    <message>
        <source>High Risk</source>
        <translation>高风险</translation>
    </message>
    <message>
        <source>Export Safe JSON</source>
        <translation>导出安全 JSON</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>No files loaded</source>
        <translation>未加载文件</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>qq::MappingPanel</name>
    <message>
        <source>Mapping contains originals</source>
        <translation>映射包含原始值</translation>
    </message>
    <message>
        <source>Export only for local restore, audit, or debugging.</source>
        <translation>仅为本地还原、审计或调试而导出。</translation>
    </message>
    <message>
        <source>active</source>
        <translation>当前</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>全部清空</translation>
    </message>
    <message>
        <source>No active mapping</source>
        <translation>没有当前映射</translation>
    </message>
</context>
<context>
    <name>qq::MarkedTextView</name>
    <message>
        <source>No source text</source>
        <translation>没有原文</translation>
    </message>
</context>
<context>
    <name>qq::PrivacyPanel</name>
    <message>
        <source>Local processing</source>
        <translation>本地处理</translation>
    </message>
    <message>
        <source>No account, upload, or tracking endpoint is configured.</source>
        <translation>未配置账号、上传或跟踪端点。</translation>
    </message>
    <message>
        <source>Desktop quick actions</source>
        <translation>桌面快捷操作</translation>
    </message>
    <message>
        <source>Clean the system clipboard without leaving your current app.</source>
        <translation>无需离开当前应用即可清理系统剪贴板。</translation>
    </message>
    <message>
        <source>Menu bar and tray</source>
        <translation>菜单栏和托盘</translation>
    </message>
    <message>
        <source>Global shortcut</source>
        <translation>全局快捷键</translation>
    </message>
    <message>
        <source>Press Cmd/Ctrl + Shift + M to clean the clipboard.</source>
        <translation>按 Cmd/Ctrl + Shift + M 清理剪贴板。</translation>
    </message>
    <message>
        <source>Encrypted mapping storage</source>
        <translation>加密映射存储</translation>
    </message>
    <message>
        <source>Saved mapping is encrypted locally</source>
        <translation>已保存的映射在本地加密</translation>
    </message>
    <message>
        <source>No saved mapping on this device</source>
        <translation>此设备上没有已保存的映射</translation>
    </message>
    <message>
        <source>Passphrase</source>
        <translation>口令</translation>
    </message>
    <message>
        <source>Required to save or unlock mappings</source>
        <translation>保存或解锁映射时需要</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>解锁</translation>
    </message>
    <message>
        <source>Clear Saved</source>
        <translation>清除已保存</translation>
    </message>
    <message>
        <source>Review before sending sensitive content.</source>
        <translation>发送敏感内容前请先检查。</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>版本 %1</translation>
    </message>
    <message>
        <source>Processing</source>
        <translation>处理方式</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>网络</translation>
    </message>
    <message>
        <source>No upload, account, analytics, or AI API endpoint</source>
        <translation>无上传、账号、分析或 AI API 端点</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>存储</translation>
    </message>
    <message>
        <source>Settings and optional encrypted mapping stay on this device</source>
        <translation>设置和可选的加密映射仅保存在此设备上</translation>
    </message>
    <message>
        <source>Clear Local Data</source>
        <translation>清空本地数据</translation>
    </message>
    <message>
        <source>Thorough detection</source>
        <translation>深度检测</translation>
    </message>
    <message>
        <source>Readable placeholders</source>
        <translation>可读占位符</translation>
    </message>
    <message>
        <source>Save last mapping</source>
        <translation>保存最近映射</translation>
    </message>
    <message>
        <source>Auto-clear mapping</source>
        <translation>自动清除映射</translation>
    </message>
    <message>
        <source>Local Only Mode</source>
        <translation>仅本地模式</translation>
    </message>
    <message>
        <source>Native desktop app, on this device only</source>
        <translation>原生桌面应用，仅在本设备上运行</translation>
    </message>
    <message>
        <source>Restore altered placeholders</source>
        <translation>还原变形的占位符</translation>
    </message>
    <message>
        <source>Also puts values back where the AI changed a placeholder, as in [email 1], EMAIL_1 or 【EMAIL_1】. Off: only placeholders exactly as copied are restored.</source>
        <translation>AI 改动了占位符时（如 [email 1]、EMAIL_1 或 【EMAIL_1】）也还原原值。关闭后只还原与复制时完全相同的占位符。</translation>
    </message>
    <message>
        <source>Clear copied originals after</source>
        <translation>复制的原文在此时间后清除</translation>
    </message>
    <message>
        <source>Restored text copied to the clipboard is removed from it after this time, unless something else was copied since.</source>
        <translation>复制到剪贴板的还原文本会在此时间后被清除，除非之后又复制了其他内容。</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>10 s</source>
        <translation>10 秒</translation>
    </message>
    <message>
        <source>30 s</source>
        <translation>30 秒</translation>
    </message>
    <message>
        <source>60 s</source>
        <translation>60 秒</translation>
    </message>
    <message>
        <source>2 min</source>
        <translation>2 分钟</translation>
    </message>
</context>
<context>
    <name>qq::ResultPane</name>
    <message>
        <source>Output</source>
        <translation>输出</translation>
    </message>
    <message>
        <source>Cleaned Prompt</source>
        <translation>清理后提示词</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Clean &amp; Copy</source>
        <translation>清理并复制</translation>
    </message>
    <message>
        <source>Copy cleaned prompt</source>
        <translation>复制清理后提示词</translation>
    </message>
    <message>
        <source>Clean source and copy</source>
        <translation>清理原文并复制</translation>
    </message>
    <message>
        <source>[EMAIL_1], [SECRET_1], and other placeholders appear here.</source>
        <translation>[EMAIL_1]、[SECRET_1] 和其他占位符会出现在这里。</translation>
    </message>
    <message>
        <source>Clear Session</source>
        <translation>清空会话</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>还原</translation>
    </message>
    <message>
        <source>AI Reply</source>
        <translation>AI 回复</translation>
    </message>
    <message>
        <source>Paste AI output with placeholders...</source>
        <translation>粘贴含占位符的 AI 输出...</translation>
    </message>
    <message>
        <source>Restore Placeholders</source>
        <translation>还原占位符</translation>
    </message>
    <message>
        <source>Restored output</source>
        <translation>还原结果</translation>
    </message>
    <message numerus="yes">
        <source>%n restored</source>
        <translation>
            <numerusform>已还原 %n 个</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n from altered forms</source>
        <translation>
            <numerusform>%n 个来自变形占位符</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n unknown placeholders</source>
        <translation>
            <numerusform>%n 个未知占位符</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n ambiguous forms left as written</source>
        <translation>
            <numerusform>%n 个有歧义的形式保持原样</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>qq::ReviewPanel</name>
    <message>
        <source>Enabled entities</source>
        <translation>已启用实体</translation>
    </message>
    <message>
        <source>Disabled high risk</source>
        <translation>已禁用高风险</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>扫描</translation>
    </message>
    <message>
        <source>Clean &amp; Copy</source>
        <translation>清理并复制</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Open Detections</source>
        <translation>打开检测项</translation>
    </message>
    <message>
        <source>Open Mapping</source>
        <translation>打开映射</translation>
    </message>
</context>
<context>
    <name>qq::RuleListModel</name>
    <message>
        <source>Regex</source>
        <translation>正则表达式</translation>
    </message>
    <message>
        <source>Keyword</source>
        <translation>关键词</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Stopped early</source>
        <translation>提前停止</translation>
    </message>
    <message>
        <source>This rule needed too much matching work on this text and stopped early; later matches may be missing. A simpler pattern avoids this.</source>
        <translation>这条规则在此文本上需要的匹配工作过多，已提前停止；后面的匹配可能缺失。换用更简单的模式可避免这种情况。</translation>
    </message>
</context>
<context>
    <name>qq::RuleTesterView</name>
    <message>
        <source>Rule Test</source>
        <translation>规则测试</translation>
    </message>
    <message>
        <source>Draft rule</source>
        <translation>草稿规则</translation>
    </message>
    <message numerus="yes">
        <source>%n matches</source>
        <translation>
            <numerusform>%n 个匹配</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>qq::RulesPanel</name>
    <message>
        <source>Update Rule</source>
        <translation>更新规则</translation>
    </message>
    <message>
        <source>Add Custom Rule</source>
        <translation>添加自定义规则</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Import JSON</source>
        <translation>导入 JSON</translation>
    </message>
    <message>
        <source>Export Rules</source>
        <translation>导出规则</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>匹配内容</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>匹配方式</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Keyword</source>
        <translation>关键词</translation>
    </message>
    <message>
        <source>Regex</source>
        <translation>正则表达式</translation>
    </message>
    <message>
        <source>Case sensitive</source>
        <translation>区分大小写</translation>
    </message>
    <message>
        <source>No custom rules</source>
        <translation>没有自定义规则</translation>
    </message>
</context>
<context>
    <name>qq::SidePane</name>
    <message>
        <source>Detections</source>
        <translation>检测项</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>检查</translation>
    </message>
    <message>
        <source>Rules</source>
        <translation>规则</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Mapping</source>
        <translation>映射</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>隐私</translation>
    </message>
    <message>
        <source>Right panel tabs</source>
        <translation>右侧面板标签页</translation>
    </message>
</context>
<context>
    <name>qq::SourcePane</name>
    <message>
        <source>Source</source>
        <translation>来源</translation>
    </message>
    <message>
        <source>Original Text</source>
        <translation>原文</translation>
    </message>
    <message numerus="yes">
        <source>%Ln chars</source>
        <translation>
            <numerusform>%Ln 字符</numerusform>
        </translation>
    </message>
    <message>
        <source>Import file</source>
        <translation>导入文件</translation>
    </message>
    <message>
        <source>Paste from clipboard</source>
        <translation>从剪贴板粘贴</translation>
    </message>
    <message>
        <source>Clear source</source>
        <translation>清空原文</translation>
    </message>
    <message>
        <source>Paste emails, logs, prompts, configs, resumes, contracts...</source>
        <translation>粘贴邮件、日志、提示词、配置、简历、合同...</translation>
    </message>
    <message>
        <source>Mark Selected</source>
        <translation>标记选中</translation>
    </message>
    <message>
        <source>Add Rule</source>
        <translation>添加规则</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>示例</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>扫描</translation>
    </message>
    <message>
        <source>Marked Source</source>
        <translation>标记原文</translation>
    </message>
    <message numerus="yes">
        <source>%n enabled</source>
        <translation>
            <numerusform>%n 已启用</numerusform>
        </translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>扫描中...</translation>
    </message>
    <message>
        <source>Scan required</source>
        <translation>需要扫描</translation>
    </message>
    <message>
        <source>No scan</source>
        <translation>未扫描</translation>
    </message>
    <message>
        <source>Manual scan required</source>
        <translation>需要手动扫描</translation>
    </message>
    <message>
        <source>Large or changed text is waiting for a fresh local scan.</source>
        <translation>大文本或已修改的文本正在等待新的本地扫描。</translation>
    </message>
</context>
<context>
    <name>qq::Toast</name>
    <message>
        <source>Restore previous text</source>
        <translation>恢复之前的文本</translation>
    </message>
</context>
<context>
    <name>qq::TopBar</name>
    <message>
        <source>AI Prompt Privacy Cleaner</source>
        <translation>AI 提示词隐私清理工具</translation>
    </message>
    <message>
        <source>General</source>
        <translation>通用</translation>
    </message>
    <message>
        <source>Developer</source>
        <translation>开发者</translation>
    </message>
    <message>
        <source>Thorough</source>
        <translation>深度检测</translation>
    </message>
    <message>
        <source>Local Only</source>
        <translation>仅本地</translation>
    </message>
    <message>
        <source>Local Off</source>
        <translation>本地关闭</translation>
    </message>
    <message numerus="yes">
        <source>%n mappings</source>
        <translation>
            <numerusform>%n 条映射</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n high risk</source>
        <translation>
            <numerusform>%n 高风险</numerusform>
        </translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
</context>
</TS>
