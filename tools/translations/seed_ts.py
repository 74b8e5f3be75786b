#!/usr/bin/env python3
"""Fills the Linguist files once from the C++ translation tables they replace.

lupdate extracts every context from the sources; each extracted text then takes the Chinese
the tables gave it, counted texts take the Chinese of their uncounted words, and the English
file gets the singular and plural forms. Prints what is left unfinished.
"""
import re
import subprocess
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
LUPDATE = "/usr/lib/qt6/bin/lupdate"
TS_DIR = ROOT / "assets/translations"
LITERAL = r'u"(?:[^"\\]|\\.)*"'
ENTRY = re.compile(r'\{\s*((?:%s\s*)+|kThoroughDetectionTip)\s*,\s*((?:%s\s*)+)\}' % (LITERAL, LITERAL))


def joined(literals):
    return "".join(m[2:-1] for m in re.findall(LITERAL, literals))


def table():
    tip = joined(re.search(r'kThoroughDetectionTip =\s*((?:%s\s*)+);' % LITERAL,
                           (ROOT / "src/ui/localisation.h").read_text())[1])
    chinese = {}
    for name in ("translation_table.cpp", "translation_table_options.cpp"):
        for english, zh in ENTRY.findall((ROOT / "src/ui" / name).read_text()):
            chinese[tip if english == "kThoroughDetectionTip" else joined(english)] = joined(zh)
    return chinese


# Texts whose Chinese came from src/ui/messages.cpp and the counted readiness details.
COMPOSED = {
    "%1 loaded": "已加载 %1",
    "%1 text extracted": "%1 已提取文本",
    "%n files loaded": "已加载 %n 个文件",
    "%1, %n failed": "%1，%n 个失败",
    "%n files processed": "已处理 %n 个文件",
    "%n rules imported": "已导入 %n 条规则",
    "%n matches": "%n 个匹配",
    "%n high": "%n 高",
    "Export failed": "导出失败",
    "Client name": "客户名称",
    "Paste emails, logs, prompts, configs, resumes, contracts...": "粘贴邮件、日志、提示词、配置、简历、合同...",
    "[EMAIL_1], [SECRET_1], and other placeholders appear here.": "[EMAIL_1]、[SECRET_1] 和其他占位符会出现在这里。",
    "%n active mappings.": "%n 条当前映射。",
    "%n high-risk detections are disabled.": "%n 个高风险检测项已被禁用。",
    # The application and tray menus had no Chinese before.
    "Clean Clipboard": "清理剪贴板",
    "Show QuietQuill": "显示 QuietQuill",
    "Quit QuietQuill": "退出 QuietQuill",
}
# Counted texts written as the count and a word of the table.
COUNTED_WORDS = {"%n mappings": "mappings", "%n high risk": "high risk",
                 "%n enabled": "enabled", "%Ln chars": "chars"}
SUFFIXED = {"Version %1": ("Version", "%1")}

ENGLISH_SINGULAR = {
    "%n files loaded": "%n file loaded",
    "%n files processed": "%n file processed",
    "%n rules imported": "%n rule imported",
    "%n matches": "%n match",
    "%n mappings": "%n mapping",
    "%Ln chars": "%Ln char",
    "%n active mappings.": "%n active mapping.",
    "%n high-risk detections are disabled.": "%n high-risk detection is disabled.",
}


def chinese_for(source, chinese):
    if source in COMPOSED:
        return COMPOSED[source]
    if source in COUNTED_WORDS:
        count = "%Ln" if source.startswith("%Ln") else "%n"
        return count + " " + chinese[COUNTED_WORDS[source]]
    if source in SUFFIXED:
        word, tail = SUFFIXED[source]
        return chinese[word] + " " + tail
    return chinese.get(source)


def fill(ts, translate):
    tree = ET.parse(ts)
    left = []
    for context in tree.getroot().iter("context"):
        for message in context.iter("message"):
            source = message.find("source").text
            target = message.find("translation")
            forms = translate(source, message.get("numerus") == "yes")
            if forms is None:
                left.append((context.find("name").text, source))
                continue
            target.attrib.pop("type", None)
            for child in list(target):
                target.remove(child)
            if message.get("numerus") == "yes":
                target.text = None
                for form in forms:
                    ET.SubElement(target, "numerusform").text = form
            else:
                target.text = forms[0]
    tree.write(ts, encoding="utf-8", xml_declaration=True)
    return left


def main():
    chinese = table()
    zh_ts = TS_DIR / "quietquill_zh_CN.ts"
    en_ts = TS_DIR / "quietquill_en.ts"
    TS_DIR.mkdir(parents=True, exist_ok=True)
    subprocess.run([LUPDATE, "-locations", "none", "-target-language", "zh_CN", "src",
                    "-ts", str(zh_ts)], cwd=ROOT, check=True)
    subprocess.run([LUPDATE, "-locations", "none", "-pluralonly", "-target-language", "en",
                    "src", "-ts", str(en_ts)], cwd=ROOT, check=True)

    def zh(source, numerus):
        text = chinese_for(source, chinese)
        return None if text is None else [text]

    def en(source, numerus):
        return [ENGLISH_SINGULAR.get(source, source), source]

    left = fill(zh_ts, zh) + fill(en_ts, en)
    for context, source in left:
        print(f"unfinished: {context}: {source}")
    return 1 if left else 0


if __name__ == "__main__":
    sys.exit(main())
