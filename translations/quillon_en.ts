<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>AboutBox</name>
    <message>
        <source>Quillon %1
二値正規モデルによる信号検出分析（最尤法）

論文では次のように引用してください：
Quillon (version %1), a program for fitting the binormal model of signal detection by maximum likelihood.</source>
        <translation>Quillon %1
Signal-detection analysis with the binormal model (maximum likelihood)

In a paper, cite it as:
Quillon (version %1), a program for fitting the binormal model of signal detection by maximum likelihood.</translation>
    </message>
    <message>
        <source>Quillon について</source>
        <translation>About Quillon</translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>図を保存</source>
        <translation>Save figure</translation>
    </message>
</context>
<context>
    <name>Guide</name>
    <message>
        <source>利用者の手引きが見つかりません: %1</source>
        <translation>The user's guide is not found: %1</translation>
    </message>
    <message>
        <source>利用者の手引きを開けません: %1</source>
        <translation>The user's guide cannot be opened: %1</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>ファイル名</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>追　加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>削　除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>保　存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>読　込</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>計　算</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>貼り付けませんでした。貼り付ける %1 行目には値が %2 個ありますが、%3 の列から右には %4 列しかありません。</source>
        <translation>Nothing was pasted: line %1 of the pasted text holds %2 values, but from the column %3 on there are only %4 columns.</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>上限と下限の組み合わせが不適切です。</source>
        <translation>The combination of the upper and lower limits is not valid.</translation>
    </message>
    <message>
        <source>リストのインデックスが範囲を超えています (%1)</source>
        <translation>List index out of bounds (%1)</translation>
    </message>
</context>
<context>
    <name>ProgressWindow</name>
    <message>
        <source>中止</source>
        <translation>Stop</translation>
    </message>
</context>
<context>
    <name>Questions</name>
    <message>
        <source>表の変更が保存されていません。保存しますか？</source>
        <translation>The changes to the table have not been saved. Do you want to save them?</translation>
    </message>
    <message>
        <source>保存する</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>保存しない</source>
        <translation>Don't Save</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1 は既にあります。置き換えますか？</source>
        <translation>%1 already exists. Do you want to replace it?</translation>
    </message>
    <message>
        <source>置き換える</source>
        <translation>Replace</translation>
    </message>
</context>
<context>
    <name>ResultWindow</name>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>印　刷</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>統　計</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>図を保存</source>
        <translation>Save figure</translation>
    </message>
    <message>
        <source>評　定</source>
        <translation>Rating</translation>
    </message>
    <message>
        <source>ROC（最尤法）</source>
        <translation>ROC (maximum likelihood)</translation>
    </message>
</context>
<context>
    <name>StatisticsWindow</name>
    <message>
        <source>表をコピー</source>
        <translation>Copy table</translation>
    </message>
    <message>
        <source>表を保存</source>
        <translation>Save table</translation>
    </message>
    <message>
        <source>図を保存</source>
        <translation>Save figure</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>統計</source>
        <translation>Statistics</translation>
    </message>
</context>
</TS>
