<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Messages</name>
    <message numerus="yes">
        <source>%n files loaded</source>
        <translation>
            <numerusform>%n file loaded</numerusform>
            <numerusform>%n files loaded</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1, %n failed</source>
        <translation>
            <numerusform>%1, %n failed</numerusform>
            <numerusform>%1, %n failed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files processed</source>
        <translation>
            <numerusform>%n file processed</numerusform>
            <numerusform>%n files processed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rules imported</source>
        <translation>
            <numerusform>%n rule imported</numerusform>
            <numerusform>%n rules imported</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n high</source>
        <translation>
            <numerusform>%n high</numerusform>
            <numerusform>%n high</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SharedText</name>
    <message numerus="yes">
        <source>%n active mappings.</source>
        <translation>
            <numerusform>%n active mapping.</numerusform>
            <numerusform>%n active mappings.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n high-risk detections are disabled.</source>
        <translation>
            <numerusform>%n high-risk detection is disabled.</numerusform>
            <numerusform>%n high-risk detections are disabled.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n custom rules stopped early; later matches may be missing.</source>
        <translation>
            <numerusform>%n custom rule stopped early; later matches may be missing.</numerusform>
            <numerusform>%n custom rules stopped early; later matches may be missing.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>qq::ConversationListModel</name>
    <message numerus="yes">
        <source>%n messages</source>
        <translation>
            <numerusform>%n message</numerusform>
            <numerusform>%n messages</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n mappings</source>
        <translation>
            <numerusform>%n mapping</numerusform>
            <numerusform>%n mappings</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>qq::ResultPane</name>
    <message numerus="yes">
        <source>%n restored</source>
        <translation>
            <numerusform>%n restored</numerusform>
            <numerusform>%n restored</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n from altered forms</source>
        <translation>
            <numerusform>%n from an altered form</numerusform>
            <numerusform>%n from altered forms</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n unknown placeholders</source>
        <translation>
            <numerusform>%n unknown placeholder</numerusform>
            <numerusform>%n unknown placeholders</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n ambiguous forms left as written</source>
        <translation>
            <numerusform>%n ambiguous form left as written</numerusform>
            <numerusform>%n ambiguous forms left as written</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>qq::RuleTesterView</name>
    <message numerus="yes">
        <source>%n matches</source>
        <translation>
            <numerusform>%n match</numerusform>
            <numerusform>%n matches</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>qq::SourcePane</name>
    <message numerus="yes">
        <source>%Ln chars</source>
        <translation>
            <numerusform>%Ln char</numerusform>
            <numerusform>%Ln chars</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n enabled</source>
        <translation>
            <numerusform>%n enabled</numerusform>
            <numerusform>%n enabled</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>qq::TopBar</name>
    <message numerus="yes">
        <source>%n mappings</source>
        <translation>
            <numerusform>%n mapping</numerusform>
            <numerusform>%n mappings</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n high risk</source>
        <translation>
            <numerusform>%n high risk</numerusform>
            <numerusform>%n high risk</numerusform>
        </translation>
    </message>
</context>
</TS>
