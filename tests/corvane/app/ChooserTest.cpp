// The model chooser's title, rule and logo, read from rendered images, and
// the ini file reader behind the title.
#include <QFile>
#include <QImage>
#include <QLabel>

#include "tests/corvane/app/ShellFixture.h"
#include "corvane/model/CommandIds.h"
#include "corvane/app/CorvaneView.h"
#include "corvane/app/IniFile.h"
#include "platform/CodePage.h"
#include "platform/ui/DocView.h"

using namespace corvane;
using shelltest::ShellFixture;

namespace {

class ChooserPaint : public ShellFixture {
protected:
    // dynamic_cast gives null when the current view is not the chooser, which the test checks
    // before use.
    CCorvaneView* Chooser() const { return dynamic_cast<CCorvaneView*>(View()); }

    QImage Render() const
    {
        // The first paint may resize the logo; the second shows it.
        Chooser()->Canvas()->grab();
        // Pending events are processed between the two grabs, so any resize from the first paint
        // takes effect before the second.
        Settle();
        return Chooser()->Canvas()->grab().toImage();
    }

    void WriteIni(const QByteArray& bytes) const
    {
        // The file goes in the directory from Above() and is truncated, so each call replaces the
        // earlier contents; a failed open ends the helper through the ASSERT.
        QFile file(QDir(Above()).filePath(QStringLiteral("Corvane.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // Leftmost light pixel of the title band (text is white on the dark form).
    static int TitleLeft(const QImage& image)
    {
        // Columns are the outer loop, so the first bright pixel found in rows 195 to 239 is the
        // leftmost; -1 means nothing bright in the first 700 columns.
        for (int x = 0; x < 700; ++x)
            for (int y = 195; y < 240; ++y)
                if (qGray(image.pixel(x, y)) > 140)
                    return x;
        return -1;
    }
};

TEST_F(ChooserPaint, TitleStartsAtLeftPlus320LessItsLengthInBytes)
{
    Start();
    ASSERT_NE(Chooser(), nullptr);
    EXPECT_EQ(CCorvaneView::ReadTitle(), "Corvane");  // no ini file
    const int plain = TitleLeft(Render());
    // The default 7-byte title lands at about 320 - 7 = 313; the range allows for glyph edges.
    EXPECT_GE(plain, 313);
    EXPECT_LE(plain, 315);

    // Read again at every paint.
    WriteIni("[StudentInfo]\r\nName=Corvane Audio Lab 20\r\n");
    EXPECT_EQ(CCorvaneView::ReadTitle().size(), 20u);
    const int twenty = TitleLeft(Render());
    EXPECT_EQ(plain - twenty, 13);  // same first letter, 13 bytes longer

    // Code-page bytes count as bytes.
    const platform::ByteString chinese = platform::ToDevice(QStringLiteral("学生姓名"));
    // Four characters encode to 8 bytes in the device code page. The title position then follows
    // the byte count: 320 - 8 = 312, matching TitlePosition for an 800-wide rect.
    ASSERT_EQ(chinese.size(), 8u);
    WriteIni(QByteArray("[StudentInfo]\nName=") + QByteArray::fromStdString(chinese) + "\n");
    EXPECT_EQ(CCorvaneView::ReadTitle(), chinese);
    const int cjk = TitleLeft(Render());
    EXPECT_GE(cjk, 312);
    EXPECT_LE(cjk, 316);
    EXPECT_EQ(CCorvaneView::TitlePosition(QRect(0, 0, 800, 600), chinese.size()), QPoint(312, 200));
}

TEST_F(ChooserPaint, RuleRunsFromLeftPlus10ToRightMinus10)
{
    Start();
    const QImage image = Render();
    const QRect client = Chooser()->ClientRect();
    const QColor rule(0, 180, 225);
    // The rule is drawn on row 252 from left + 10 through width - 11 inclusive; the checks just
    // outside both ends and on row 251 bound it on every side.
    EXPECT_EQ(image.pixelColor(client.left() + 10, 252), rule);
    EXPECT_EQ(image.pixelColor(client.left() + client.width() - 11, 252), rule);
    EXPECT_NE(image.pixelColor(client.left() + 9, 252), rule);
    EXPECT_NE(image.pixelColor(client.left() + client.width() - 10, 252), rule);
    EXPECT_NE(image.pixelColor(client.left() + 100, 251), rule);
    EXPECT_EQ(image.pixelColor(600, 100), QColor(48, 54, 68));
}

TEST_F(ChooserPaint, LogoResizesItsControlWithoutMovingIt)
{
    Start();
    auto* logo = Chooser()->Item<QLabel>(IDC_LOGO);
    ASSERT_NE(logo, nullptr);
    Render();
    // The first Render happens before any Logo.bmp exists, giving the control's default size.
    EXPECT_EQ(logo->geometry(), QRect(420, 63, 30, 33));  // 280,39 20x20 in dialog units; no logo yet

    QImage picture(200, 80, QImage::Format_RGB32);
    picture.fill(QColor(200, 30, 40));
    ASSERT_TRUE(picture.save(QDir(Work()).filePath(QStringLiteral("Logo.bmp")), "BMP"));
    const QImage image = Render();
    EXPECT_EQ(logo->geometry(), QRect(420, 63, 200, 80));
    EXPECT_EQ(image.pixelColor(420, 63), QColor(200, 30, 40));
    // (420,63) and (619,142) are the first and last pixels of a 200x80 picture placed at the
    // control's unchanged top-left corner; column 620 lies outside it.
    EXPECT_EQ(image.pixelColor(619, 142), QColor(200, 30, 40));
    EXPECT_NE(image.pixelColor(620, 142), QColor(200, 30, 40));

    // An unreadable logo leaves the control as it is.
    QFile broken(QDir(Work()).filePath(QStringLiteral("Logo.bmp")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("BM not a bitmap");
    broken.close();
    Render();
    EXPECT_EQ(logo->geometry(), QRect(420, 63, 200, 80));
}

struct IniCase {
    const char* what;
    const char* file;
    const char* expected;
};

TEST(ChooserIni, ReadsTheNameAsTheProfileFunctionsDo)
{
    // Section and key match regardless of case and blanks. Surrounding quotes are stripped, the
    // first duplicate wins, and an empty value returns "" rather than the default. Malformed lines
    // are skipped until a proper section header appears.
    const IniCase cases[] = {
        {"no file", "", "Corvane"},
        {"plain", "[StudentInfo]\nName=Lab One\n", "Lab One"},
        {"any case, blanks, CRLF", "[ studentinfo ]\r\n  NAME =  Lab Two  \r\n", "Lab Two"},
        {"quotes", "[StudentInfo]\nName=\" spaced \"\n", " spaced "},
        {"other section only", "[Other]\nName=Wrong\n", "Corvane"},
        {"section without the key", "[StudentInfo]\nTitle=x\n[Other]\nName=Wrong\n", "Corvane"},
        {"first of two", "[StudentInfo]\nName=First\nName=Second\n", "First"},
        {"empty value", "[StudentInfo]\nName=\n", ""},
        {"no newline at the end", "[StudentInfo]\nName=Last", "Last"},
        {"garbage", "\xff\xfe[\x01\n=\n[StudentInfo\nName=Half\n", "Half"},
    };
    for (const IniCase& c : cases) {
        const std::string text(c.file);
        const platform::Bytes bytes(text.begin(), text.end());
        // A buffer size of 260 allows at most 259 bytes of text.
        EXPECT_EQ(ReadProfileString(bytes, "StudentInfo", "Name", "Corvane", 260), c.expected) << c.what;
    }

    // At most 259 bytes come back; a NUL ends the text.
    const std::string longName(400, 'x');
    const std::string longFile = "[StudentInfo]\nName=" + longName + "\n";
    EXPECT_EQ(ReadProfileString(platform::Bytes(longFile.begin(), longFile.end()), "StudentInfo", "Name", "Corvane", 260)
                  .size(),
              259u);
    // The explicit length of 25 keeps the embedded NUL in the std::string, so the reader sees
    // "ab", the NUL, and then "cd".
    const std::string withNul("[StudentInfo]\nName=ab\0cd\n", 25);
    EXPECT_EQ(ReadProfileString(platform::Bytes(withNul.begin(), withNul.end()), "StudentInfo", "Name", "Corvane", 260),
              "ab");
    // A file that cannot be read returns the default.
    EXPECT_EQ(ReadProfileStringFile(QStringLiteral("/nonexistent/Corvane.ini"), "StudentInfo", "Name", "Corvane", 260),
              "Corvane");
}

}  // namespace
