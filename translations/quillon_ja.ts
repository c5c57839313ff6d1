<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name>GuideWindow</name>
    <message>
        <source>%1 (version %2)</source>
        <translation>%1（バージョン %2）</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV ファイル (*.csv)</translation>
    </message>
</context>
<context>
    <name>ResultWindow</name>
    <message>
        <source>unsaved table</source>
        <translation>未保存の表</translation>
    </message>
    <message>
        <source> (unsaved changes)</source>
        <translation>（未保存の変更あり）</translation>
    </message>
    <message>
        <source>The print job could not be started.</source>
        <translation>印刷を開始できませんでした。</translation>
    </message>
</context>
</TS>
