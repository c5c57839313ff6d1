// The interface's two languages: the Japanese captions by default, the
// English translation where chosen, a translation that covers every text, and
// the command line that chooses.

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <map>
#include <set>
#include <utility>

#include "app/interface_language.h"
#include "app/main_form.h"
#include "app/program_arguments.h"
#include "model/root_finder.h"
#include "tests/support/qt_application.h"
#include "toolkit/qt/message_translation.h"

namespace quillon {
namespace {

using Message = std::pair<QString, QString>;  // context, source text

// Each message of a translation file with its translation ("" where there is
// none or it is unfinished).
std::map<Message, QString> MessagesOf(const QString& path) {
    // Keyed by context and source together, since the same source text may appear in two contexts
    // with different translations.
    std::map<Message, QString> messages;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    QString context, source;
    // A parse error also ends this loop, so the check after it is what tells a broken file from a
    // complete one.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("name")) {
            // The context stays in force for every message that follows, until the next name
            // element.
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
            // Entered with an empty translation at once, so a message that has no translation
            // element is still listed.
            messages[{context, source}] = QString();
        } else if (xml.name() == QLatin1String("translation")) {
            // Read before the element's text, because readElementText moves the reader on to the
            // end tag. Any type attribute counts as unfinished, whatever its value, and the text
            // beside it is dropped.
            const bool unfinished = xml.attributes().hasAttribute(QLatin1String("type"));
            const QString translation = xml.readElementText();
            messages[{context, source}] = unfinished ? QString() : translation;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

// Whether `text` is written in Japanese: it holds a kana, an ideograph or a
// full-width form.
bool IsJapanese(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3000 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF)) return true;
    }
    return false;
}

// lupdate reads every text the windows translate from the sources (the
// windows', the toolkit's and the pictures'), and every sentence pattern of
// the core (QUILLON_SENTENCE, toolkit/sentence.h); each written in Japanese
// must have a finished English translation in the committed English file,
// each written in English a finished Japanese one in the Japanese file, so
// that neither interface shows a text in the other language.
TEST(InterfaceLanguageTest, EachTranslationCoversEveryTextWrittenInTheOtherLanguage) {
    QTemporaryDir scratch;
    const QString fresh = scratch.filePath(QStringLiteral("fresh.ts"));
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments{QStringLiteral("-silent"), QStringLiteral("-tr-function-alias"),
                          QStringLiteral("QT_TRANSLATE_NOOP+=QUILLON_SENTENCE")};
    for (const char* room : {"app", "toolkit", "pictures", "analysis", "countfile", "model", "minimiser"}) {
        arguments << QStringLiteral(QUILLON_SOURCE_DIR "/") + QString::fromLatin1(room);
    }
    lupdate.start(QStringLiteral(QUILLON_LUPDATE), arguments << QStringLiteral("-ts") << fresh);
    ASSERT_TRUE(lupdate.waitForFinished(60000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAll().toStdString();

    const std::map<Message, QString> inSources = MessagesOf(fresh);
    const std::map<Message, QString> english =
        MessagesOf(QStringLiteral(QUILLON_SOURCE_DIR "/translations/quillon_en.ts"));
    const std::map<Message, QString> japanese =
        MessagesOf(QStringLiteral(QUILLON_SOURCE_DIR "/translations/quillon_ja.ts"));
    EXPECT_GE(inSources.size(), 120u);
    // The core's sentences are among them.
    EXPECT_EQ(inSources.count({QStringLiteral("Account"), QStringLiteral("its point is not a maximum")}), 1u);
    for (const auto& [message, unused] : inSources) {
        const bool inJapanese = IsJapanese(message.second);
        const std::map<Message, QString>& translations = inJapanese ? english : japanese;
        const auto found = translations.find(message);
        EXPECT_TRUE(found != translations.end() && !found->second.isEmpty())
            << message.first.toStdString() << ": \"" << message.second.toStdString() << "\" has no "
            << (inJapanese ? "English" : "Japanese") << " translation";
    }
}

TEST(InterfaceLanguageTest, TheLocaleChoosesEnglishOnlyWhereItIsEnglish) {
    // The region does not matter, as en_US and en_GB show, and neither the C locale nor another
    // foreign one such as de_DE falls back to English.
    const std::pair<const char*, InterfaceLanguage> cases[] = {
        {"en_US", InterfaceLanguage::English},  {"en_GB", InterfaceLanguage::English},
        {"ja_JP", InterfaceLanguage::Japanese}, {"C", InterfaceLanguage::Japanese},
        {"de_DE", InterfaceLanguage::Japanese},
    };
    for (const auto& [name, language] : cases) {
        EXPECT_EQ(LanguageOfLocale(QLocale(QString::fromLatin1(name))), language) << name;
    }
}

TEST(InterfaceLanguageTest, TheCommandLineNamesTheLanguageAndTheFile) {
    // An empty language means the command line named none, which differs from naming Japanese.
    struct Case {
        QStringList arguments;
        std::optional<InterfaceLanguage> language;
        QString file;
        bool error;
    };
    const QString program = QStringLiteral("quillon");
    // The first argument is the program's own name and is never taken as the file. The option
    // works before or after the file, with a space or an equals sign. After a bare "--" everything
    // is a file name, so "--language" there is the file. An unknown language and a missing value
    // are both errors.
    const Case cases[] = {
        {{program}, std::nullopt, {}, false},
        {{program, QStringLiteral("a.csv")}, std::nullopt, QStringLiteral("a.csv"), false},
        {{program, QStringLiteral("--language"), QStringLiteral("en"), QStringLiteral("a.csv")},
         InterfaceLanguage::English,
         QStringLiteral("a.csv"),
         false},
        {{program, QStringLiteral("a.csv"), QStringLiteral("--language=ja")},
         InterfaceLanguage::Japanese,
         QStringLiteral("a.csv"),
         false},
        {{program, QStringLiteral("--"), QStringLiteral("--language")},
         std::nullopt,
         QStringLiteral("--language"),
         false},
        {{program, QStringLiteral("--language"), QStringLiteral("fr")}, std::nullopt, {}, true},
        {{program, QStringLiteral("--language")}, std::nullopt, {}, true},
    };
    for (const Case& c : cases) {
        const ProgramArguments read = ReadProgramArguments(c.arguments);
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        // In the error cases too, language and file must come back unset, not half filled.
        EXPECT_EQ(read.language, c.language);
        EXPECT_EQ(read.file, c.file);
        // Only the presence of an error text is compared; its wording is checked by the test of
        // the running program.
        EXPECT_EQ(!read.error.isEmpty(), c.error) << read.error.toStdString();
    }
}

TEST(InterfaceLanguageTest, AnUnknownLanguageEndsTheProgramWithAUsageError) {
    QProcess quillon;
    quillon.start(QStringLiteral(QUILLON_PROGRAM), {QStringLiteral("--language"), QStringLiteral("fr")});
    ASSERT_TRUE(quillon.waitForFinished(30000));
    // Both the exit code and the text on standard error count, since a calling script sees the
    // first and a user the second.
    EXPECT_EQ(quillon.exitCode(), 2);
    EXPECT_TRUE(quillon.readAllStandardError().contains("--language takes ja or en"));
}

// Japanese until the English translation is installed, English after; the
// core's Japanese messages follow too, numbers kept.
TEST(InterfaceLanguageTest, CaptionsAndMessagesFollowTheInstalledLanguage) {
    // A widget cannot be constructed before the application exists.
    testing::EnsureApplication();
    {
        // The Japanese half has to come first, because this test does not take the English
        // translation out again. The block ends this form before the language changes.
        TForm1 form;
        EXPECT_EQ(form.CalcButton->text(), QString::fromUtf8("計　算"));
        EXPECT_EQ(TranslatedMessage(QString::fromUtf8(kBadBracketMessage)), QString::fromUtf8(kBadBracketMessage));
    }
    ASSERT_TRUE(InstallInterfaceLanguage(InterfaceLanguage::English, QStringLiteral(QUILLON_TRANSLATIONS_DIR)));
    // A new form, built after the installation, so the captions are those a program started in
    // English would show.
    TForm1 form;
    const std::pair<QPushButton*, const char*> buttons[] = {
        {form.AddButton, "Add"},   {form.DelButton, "Delete"},     {form.SaveButton, "Save"},
        {form.LoadButton, "Load"}, {form.CalcButton, "Calculate"}, {form.CloseButton, "Close"},
    };
    for (const auto& [button, caption] : buttons) EXPECT_EQ(button->text().toStdString(), caption);
    EXPECT_EQ(TranslatedMessage(QString::fromUtf8(kBadBracketMessage)).toStdString(),
              "The combination of the upper and lower limits is not valid.");
    // Only the first line has a translation to find: the number 3 is carried over into the English
    // text, and the second line, already English, passes through as it is.
    EXPECT_EQ(
        TranslatedMessage(QString::fromUtf8("リストのインデックスが範囲を超えています (3)\nLine 1 holds 3 fields"))
            .toStdString(),
        "List index out of bounds (3)\nLine 1 holds 3 fields");
}

}  // namespace
}  // namespace quillon
