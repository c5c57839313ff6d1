<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name>Account</name>
    <message>
        <source>; the estimates are the minimiser's point.</source>
        <translation>。推定値は最小化ルーチンの到達点です。</translation>
    </message>
    <message>
        <source>; the estimates are one point of it.</source>
        <translation>。推定値はその上の一点です。</translation>
    </message>
    <message>
        <source>The model is not identifiable from this table (more parameters than the rates determine): the likelihood is flat along a ridge of maxima%1</source>
        <translation>この表からはモデルを識別できません（パラメータ数が率から決まる数を超えています）：尤度は最大値の尾根に沿って平坦です%1</translation>
    </message>
    <message>
        <source>The model is not identifiable from this table: every row has the same rates, so every line through their one point fits as well (a ridge of maxima)%1</source>
        <translation>この表からはモデルを識別できません：どの行も率が同じなので、その一点を通るどの直線も同じだけよく当てはまります（最大値の尾根）%1</translation>
    </message>
    <message>
        <source>The model is not identifiable from this table: the likelihood is flat along a ridge of maxima%1</source>
        <translation>この表からはモデルを識別できません：尤度は最大値の尾根に沿って平坦です%1</translation>
    </message>
    <message>
        <source>; the estimates are a local maximum below that.</source>
        <translation>。推定値はそれより低い局所最大点です。</translation>
    </message>
    <message>
        <source>; the estimates are a point on the way to its supremum.</source>
        <translation>。推定値は上限へ向かう途中の一点です。</translation>
    </message>
    <message>
        <source>; the estimates are where the search stopped.</source>
        <translation>。推定値は探索が止まった点です。</translation>
    </message>
    <message>
        <source>The likelihood has no maximum (sigma_s grows without bound)%1</source>
        <translation>尤度に最大値がありません（sigma_s が限りなく大きくなります）%1</translation>
    </message>
    <message>
        <source>The likelihood has no maximum: mu_s runs off (the rates are separated)%1</source>
        <translation>尤度に最大値がありません：mu_s が発散します（率が分離しています）%1</translation>
    </message>
    <message>
        <source>The likelihood has no maximum: mu_s runs off to fit the zero cells of %1 exactly (the rates are separated)%2</source>
        <translation>尤度に最大値がありません：%1 の 0 のセルに厳密に合わせようとして mu_s が発散します（率が分離しています）%2</translation>
    </message>
    <message>
        <source>its point is not a maximum</source>
        <translation>その到達点は最大点ではありません</translation>
    </message>
    <message>
        <source>The minimiser did not reach the maximum (%1); it was reached by trust-region Newton steps %2.</source>
        <translation>最小化ルーチンは最大点に到達しませんでした（%1）。最大点には%2信頼領域ニュートン法で到達しました。</translation>
    </message>
    <message>
        <source>sigma_s falls to its floor 0.001: the maximum lies on the edge of its range.</source>
        <translation>sigma_s が下限 0.001 に達しました：最大点は範囲の端にあります。</translation>
    </message>
    <message>
        <source>its point is a lower local maximum</source>
        <translation>その到達点はより低い局所最大点です</translation>
    </message>
    <message>
        <source>it did not converge within %1 evaluations</source>
        <translation>%1 回の評価で収束しませんでした</translation>
    </message>
    <message>
        <source>The minimiser was stopped before it converged; the fit went on from the point it had reached.</source>
        <translation>最小化ルーチンは収束前に中止されました。推定はその到達点から続けられました。</translation>
    </message>
    <message>
        <source>The model is not identifiable from this table (more parameters than the rates determine); the estimates are the minimiser's point.</source>
        <translation>この表からはモデルを識別できません（パラメータ数が率から決まる数を超えています）。推定値は最小化ルーチンの到達点です。</translation>
    </message>
    <message>
        <source>The likelihood has no maximum (sigma_s grows without bound); the estimates are the minimiser's point.</source>
        <translation>尤度に最大値がありません（sigma_s が限りなく大きくなります）。推定値は最小化ルーチンの到達点です。</translation>
    </message>
    <message>
        <source>A fitted probability is 0 for a positive count, so the likelihood has no derivatives there; the estimates are the minimiser's point.</source>
        <translation>度数が正のセルの当てはめ確率が 0 になるため、そこでは尤度の導関数がありません。推定値は最小化ルーチンの到達点です。</translation>
    </message>
    <message>
        <source>Every Noise trial fell into one rating category, so none of the estimates is finite (the likelihood keeps rising as they run off).</source>
        <translation>ノイズ試行がすべて一つの評定カテゴリーに入ったため、どの推定値も有限になりません（推定値が発散するにつれて尤度は増え続けます）。</translation>
    </message>
    <message>
        <source>Every Signal trial fell into one rating category, so mu_s has no finite estimate (the likelihood keeps rising as it runs off).</source>
        <translation>信号試行がすべて一つの評定カテゴリーに入ったため、mu_s の推定値は有限になりません（発散するにつれて尤度は増え続けます）。</translation>
    </message>
    <message>
        <source>from the shares of trials below each criterion</source>
        <translation>各基準より下の試行の割合から出発して</translation>
    </message>
    <message>
        <source>The lowest rating category has no trials of either kind, so it is merged with its neighbour and the criterion of %1 lies at -INF.</source>
        <translation>最も低い評定カテゴリーにはどちらの試行もないため、隣のカテゴリーと併合し、%1 の基準を -INF とします。</translation>
    </message>
    <message>
        <source>The highest rating category has no trials of either kind, so it is merged with its neighbour and the criterion of %1 lies at +INF.</source>
        <translation>最も高い評定カテゴリーにはどちらの試行もないため、隣のカテゴリーと併合し、%1 の基準を +INF とします。</translation>
    </message>
    <message>
        <source>Row %1 has no %2 answers, so its criterion has no finite estimate (the likelihood keeps rising as it runs off).</source>
        <translation>行 %1 には %2 の反応がないため、その基準の推定値は有限になりません（発散するにつれて尤度は増え続けます）。</translation>
    </message>
    <message>
        <source>Rows %1 have no %2 answers, so their criteria have no finite estimates (the likelihood keeps rising as they run off).</source>
        <translation>行 %1 には %2 の反応がないため、それらの基準の推定値は有限になりません（発散するにつれて尤度は増え続けます）。</translation>
    </message>
    <message>
        <source>Every Noise trial was answered %1, so none of the estimates is finite (the likelihood keeps rising as they run off).</source>
        <translation>ノイズ試行の反応がすべて %1 のため、どの推定値も有限になりません（推定値が発散するにつれて尤度は増え続けます）。</translation>
    </message>
    <message>
        <source>Every Signal trial was answered %1, so mu_s and sigma_s have no finite estimates (the likelihood keeps rising as they run off).</source>
        <translation>信号試行の反応がすべて %1 のため、mu_s と sigma_s の推定値は有限になりません（発散するにつれて尤度は増え続けます）。</translation>
    </message>
    <message>
        <source>Every Signal trial was answered %1, so mu_s has no finite estimate (the likelihood keeps rising as it runs off).</source>
        <translation>信号試行の反応がすべて %1 のため、mu_s の推定値は有限になりません（発散するにつれて尤度は増え続けます）。</translation>
    </message>
    <message>
        <source>from the rows' deviates</source>
        <translation>各行の正規偏差から出発して</translation>
    </message>
</context>
<context>
    <name>CountFile</name>
    <message>
        <source>Path not found</source>
        <translation>パスが見つかりません</translation>
    </message>
    <message>
        <source>Not a file</source>
        <translation>ファイルではありません</translation>
    </message>
    <message>
        <source>Line %1 is empty</source>
        <translation>%1 行目が空です</translation>
    </message>
    <message>
        <source>Line %1 holds %2 field, %3</source>
        <translation>%1 行目の項目は %2 個です（%3）</translation>
    </message>
    <message>
        <source>Line %1 holds %2 fields, %3</source>
        <translation>%1 行目の項目は %2 個です（%3）</translation>
    </message>
    <message>
        <source>%1; a count file needs four counts on every line, separated by commas: YES/Noise,NO/Noise,YES/Signal,NO/Signal.</source>
        <translation>%1。度数ファイルには各行に 4 つの度数をコンマで区切って書きます：YES/Noise,NO/Noise,YES/Signal,NO/Signal。</translation>
    </message>
    <message>
        <source>This is not a text file: line %1 holds a NUL byte</source>
        <translation>テキストファイルではありません：%1 行目に NUL バイトがあります</translation>
    </message>
    <message>
        <source>Line %1 is longer than %2 bytes; this is not a count file</source>
        <translation>%1 行目が %2 バイトを超えています。度数ファイルではありません</translation>
    </message>
    <message>
        <source>The file has more than %1 rows; the table holds at most %1</source>
        <translation>ファイルの行数が %1 を超えています。表に入るのは %1 行までです</translation>
    </message>
    <message>
        <source>Not a regular file (a pipe or a device): %1</source>
        <translation>通常のファイルではありません（パイプまたはデバイス）: %1</translation>
    </message>
    <message>
        <source>Disk read error</source>
        <translation>ディスクの読み取りエラー</translation>
    </message>
    <message>
        <source>Not following another user's link in a shared folder: %1</source>
        <translation>共有フォルダー内の他のユーザーのリンクはたどりません: %1</translation>
    </message>
</context>
<context>
    <name>Errors</name>
    <message>
        <source>Floating point division by zero</source>
        <translation>浮動小数点数のゼロ除算</translation>
    </message>
    <message>
        <source>Floating point overflow</source>
        <translation>浮動小数点数のオーバーフロー</translation>
    </message>
</context>
<context>
    <name>GuideWindow</name>
    <message>
        <source>%1 (version %2)</source>
        <translation>%1（バージョン %2）</translation>
    </message>
</context>
<context>
    <name>Legend</name>
    <message>
        <source>Equal variance</source>
        <translation>等分散モデル</translation>
    </message>
    <message>
        <source>Unequal variance</source>
        <translation>不等分散モデル</translation>
    </message>
    <message>
        <source>Data, 95 % Wilson score intervals</source>
        <translation>データ（95% Wilson スコア区間）</translation>
    </message>
    <message>
        <source>False-alarm rate</source>
        <translation>誤警報率</translation>
    </message>
    <message>
        <source>Hit rate</source>
        <translation>ヒット率</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV ファイル (*.csv)</translation>
    </message>
    <message>
        <source>(%1 more)</source>
        <translation>（ほか %1 件）</translation>
    </message>
</context>
<context>
    <name>Numbers</name>
    <message>
        <source>%1 and %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>row %1</source>
        <translation>行 %1</translation>
    </message>
    <message>
        <source>rows %1</source>
        <translation>行 %1</translation>
    </message>
</context>
<context>
    <name>Picture</name>
    <message>
        <source>Lambda[1] to Lambda[%1]: too many to list at this size</source>
        <translation>Lambda[1]～Lambda[%1]：この大きさでは多すぎて表示できません</translation>
    </message>
</context>
<context>
    <name>Pictures</name>
    <message>
        <source>Not enough memory to paint the picture: %1</source>
        <translation>図を描くためのメモリーが足りません: %1</translation>
    </message>
    <message>
        <source>A picture file must end in .png, .svg or .pdf: %1</source>
        <translation>図のファイル名は .png、.svg、.pdf のいずれかで終わる必要があります: %1</translation>
    </message>
    <message>
        <source>This build cannot write SVG pictures: %1</source>
        <translation>このビルドでは SVG の図を書き出せません: %1</translation>
    </message>
</context>
<context>
    <name>Rating</name>
    <message>
        <source>Rating analysis (the rows as the criteria of one rating experiment)</source>
        <translation>評定の分析（各行を一つの評定実験の基準とみなす）</translation>
    </message>
    <message>
        <source>Not rating data: %1 has %2 Noise trials and row 1 has %3; the rows of a rating experiment count the same trials.</source>
        <translation>評定データではありません：%1 のノイズ試行は %2 回、行 1 は %3 回です。評定実験ではどの行も同じ試行を数えます。</translation>
    </message>
    <message>
        <source>Not rating data: %1 has %2 Signal trials and row 1 has %3; the rows of a rating experiment count the same trials.</source>
        <translation>評定データではありません：%1 の信号試行は %2 回、行 1 は %3 回です。評定実験ではどの行も同じ試行を数えます。</translation>
    </message>
    <message>
        <source>Not rating data: from %1 to %2 YES/Noise and YES/Signal change in opposite directions.</source>
        <translation>評定データではありません：%1 から %2 にかけて YES/Noise と YES/Signal が逆向きに変化しています。</translation>
    </message>
    <message>
        <source>Not rating data: the YES counts rise from %1 to %2 but fall from %3 to %4.</source>
        <translation>評定データではありません：YES の度数が %1 から %2 にかけては増えていますが、%3 から %4 にかけては減っています。</translation>
    </message>
    <message>
        <source>Not rating data: the YES counts fall from %1 to %2 but rise from %3 to %4.</source>
        <translation>評定データではありません：YES の度数が %1 から %2 にかけては減っていますが、%3 から %4 にかけては増えています。</translation>
    </message>
    <message>
        <source>Not rating data: a rating table has at least two rows.</source>
        <translation>評定データではありません：評定の表には 2 行以上が必要です。</translation>
    </message>
    <message>
        <source>Not rating data: every row has the same counts, so there is only one criterion.</source>
        <translation>評定データではありません：どの行も度数が同じなので、基準が一つしかありません。</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>	Equal variance	Unequal variance
</source>
        <translation>	等分散モデル	不等分散モデル
</translation>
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
<context>
    <name>Sentences</name>
    <message>
        <source>%1 %2</source>
        <translation>%1%2</translation>
    </message>
</context>
<context>
    <name>Statistics</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The unequal-variance maximum lies on the boundary of its range (sigma_s at its floor 0.001), where the chi-square reference of the likelihood-ratio test does not hold: its p is not a valid test.</source>
        <translation>不等分散モデルの最大点は範囲の境界（sigma_s が下限 0.001）にあり、そこでは尤度比検定のカイ二乗分布による近似が成り立ちません：その p は妥当な検定になりません。</translation>
    </message>
    <message>
        <source>The profile-likelihood interval of %1 could not be found: the likelihood has no maximum on the way to one of its ends.</source>
        <translation>%1 のプロファイル尤度区間を求められませんでした：一方の端へ向かう途中で尤度に最大値がありません。</translation>
    </message>
    <message>
        <source>sigma_s sits at its floor 0.001, on the edge of its range: standard errors are not estimable.</source>
        <translation>sigma_s が範囲の端である下限 0.001 にあります：標準誤差は推定できません。</translation>
    </message>
    <message>
        <source>The information matrix is singular: standard errors are not estimable.</source>
        <translation>情報行列が特異です：標準誤差は推定できません。</translation>
    </message>
    <message>
        <source>%1 runs off without bound (zero cells): its standard error is not estimable.</source>
        <translation>%1 は限りなく発散します（0 のセル）：その標準誤差は推定できません。</translation>
    </message>
    <message>
        <source>Equal variance: %1</source>
        <translation>等分散モデル: %1</translation>
    </message>
    <message>
        <source>Unequal variance: %1</source>
        <translation>不等分散モデル: %1</translation>
    </message>
    <message>
        <source>The likelihood-ratio test needs the maximum of both models: it is not computed.</source>
        <translation>尤度比検定には両モデルの最大点が必要です：計算していません。</translation>
    </message>
    <message>
        <source>Conditions</source>
        <translation>条件</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>評定</translation>
    </message>
    <message>
        <source>Rows that are separate yes/no conditions (each its own block of trials): read the Conditions columns. Rows that are the cumulated criteria of one rating experiment (every row counts the same trials): read the Rating columns.</source>
        <translation>各行が別々の yes/no 条件（それぞれ独自の試行ブロック）である場合は「条件」の列を見てください。各行が一つの評定実験の累積した基準（どの行も同じ試行を数えたもの）である場合は「評定」の列を見てください。</translation>
    </message>
    <message>
        <source>Rating analysis stopped: %1</source>
        <translation>評定の分析は中止されました: %1</translation>
    </message>
    <message>
        <source>Statistic</source>
        <translation>統計量</translation>
    </message>
    <message>
        <source>%1 SE</source>
        <translation>%1 標準誤差</translation>
    </message>
    <message>
        <source>%1 Wald 95% CI lower</source>
        <translation>%1 Wald 95% 信頼区間 下限</translation>
    </message>
    <message>
        <source>%1 Wald 95% CI upper</source>
        <translation>%1 Wald 95% 信頼区間 上限</translation>
    </message>
    <message>
        <source>%1 95% CI lower</source>
        <translation>%1 95% 信頼区間 下限</translation>
    </message>
    <message>
        <source>%1 95% CI upper</source>
        <translation>%1 95% 信頼区間 上限</translation>
    </message>
    <message>
        <source>Equal variance</source>
        <translation>等分散モデル</translation>
    </message>
    <message>
        <source>Unequal variance</source>
        <translation>不等分散モデル</translation>
    </message>
    <message>
        <source>%1: equal variance</source>
        <translation>%1: 等分散モデル</translation>
    </message>
    <message>
        <source>%1: unequal variance</source>
        <translation>%1: 不等分散モデル</translation>
    </message>
    <message>
        <source>LR test G² (equal vs unequal variance)</source>
        <translation>尤度比検定 G²（等分散 対 不等分散）</translation>
    </message>
    <message>
        <source>LR test df</source>
        <translation>尤度比検定 自由度</translation>
    </message>
    <message>
        <source>LR test p</source>
        <translation>尤度比検定 p</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Likelihood-ratio test of equal against unequal variance: not estimable, since it needs both fits at their maxima.</source>
        <translation>等分散モデル対不等分散モデルの尤度比検定：両モデルとも最大点に達していないため、計算できません。</translation>
    </message>
    <message>
        <source>Likelihood-ratio test of equal against unequal variance: G² = %1, df = %2, p = %3.</source>
        <translation>等分散モデル対不等分散モデルの尤度比検定：G² = %1, 自由度 = %2, p = %3。</translation>
    </message>
    <message>
        <source>not estimable</source>
        <translation>推定不能</translation>
    </message>
    <message>
        <source>fixed</source>
        <translation>固定</translation>
    </message>
    <message>
        <source>open</source>
        <translation>範囲の端</translation>
    </message>
</context>
<context>
    <name>Table</name>
    <message>
        <source>Row %1, column %2 (%3): %4 is not a whole number.</source>
        <translation>行 %1、列 %2（%3）：%4 は整数ではありません。</translation>
    </message>
    <message>
        <source>Row %1, column %2 (%3): %4 is a negative count.</source>
        <translation>行 %1、列 %2（%3）：%4 は負の度数です。</translation>
    </message>
    <message>
        <source>Row %1, column %2 (%3): %4 is too large; the largest count is %5.</source>
        <translation>行 %1、列 %2（%3）：%4 は大きすぎます。度数の上限は %5 です。</translation>
    </message>
    <message>
        <source>Row %1, columns %2 and %3: %4 and %5 leave no Noise trials.</source>
        <translation>行 %1、列 %2 と %3：%4 と %5 ではノイズ試行が 0 回になります。</translation>
    </message>
    <message>
        <source>Row %1, columns %2 and %3: %4 and %5 leave no Signal trials.</source>
        <translation>行 %1、列 %2 と %3：%4 と %5 では信号試行が 0 回になります。</translation>
    </message>
    <message>
        <source>The equal-variance fit takes at most %1 rows; the table has %2.</source>
        <translation>等分散モデルの推定で扱えるのは %1 行までです。この表は %2 行あります。</translation>
    </message>
    <message>
        <source>The unequal-variance fit takes at most %1 rows; the table has %2.</source>
        <translation>不等分散モデルの推定で扱えるのは %1 行までです。この表は %2 行あります。</translation>
    </message>
    <message>
        <source>The equal-variance fit takes at most %1 rows and the unequal-variance fit at most %2; the table has %3.</source>
        <translation>推定で扱えるのは等分散モデルで %1 行、不等分散モデルで %2 行までです。この表は %3 行あります。</translation>
    </message>
</context>
</TS>
