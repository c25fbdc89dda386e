/*
 * Tests the decoder used for the about picture and the program's about box, which is built from a
 * TAboutInfo filled by SetProgramAboutInfo. The fixture builds and shows the box without its modal
 * loop and sets the animation delay to zero. Most tests then drive the box with real mouse and key
 * events, or call ShowCredits directly, and read back geometry, captions and the state of the
 * credits panel. The Execute test goes through the modal path instead and checks that the box is
 * released afterwards. Scripted dialogs catch any message a handler would show, and several tests
 * check that none appeared.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QFrame>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "about_info.h"
#include "errors.h"
#include "jpeg_image.h"
#include "program_about.h"
#include "scripted_dialogs.h"
#include "test_helpers.h"

namespace {

// Returns an empty array when the file cannot be opened, so a missing resource fails the emptiness
// check instead of comparing two empty arrays as equal.
QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Registered below as the handler for the https scheme, so a clicked link is recorded here by the
// slot named "Open" instead of reaching the desktop.
class TUrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Urls;
public Q_SLOTS:
    void Open(const QUrl &url) { Urls << url; }
};

// The program's about box, built and shown without its modal loop, with
// animation steps that do not sleep.
class AboutBoxTest : public ::testing::Test {
protected:
    // The delay is set after SetProgramAboutInfo, so whatever that call stores there, animation
    // steps in these tests do not wait.
    void SetUp() override
    {
        SetProgramAboutInfo(About);
        About.AnimationDelay = 0;
    }
    // Release discards the built form; the Execute test shows that afterwards aform is null and no
    // letters are left.
    void TearDown() override { About.Release(); }

    // Build is given no parent, and show is used instead of a modal run so the test keeps control.
    // Waiting for exposure makes later geometry and mouse clicks act on a real window.
    void Open()
    {
        About.Build(nullptr);
        About.aform->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(About.aform));
    }

    // Looks children up by object name and yields null when the box did not build that part, which
    // the tests use to check that optional parts are absent.
    QWidget *Child(const char *name) const { return About.aform->findChild<QWidget *>(QString::fromLatin1(name)); }

    TScriptedDialogs Dialogs; // an error in a handler would show here
    TAboutInfo About;
};

} // namespace

// The built-in resource must match the source data file byte for byte. The colour checks catch
// swapped red and blue channels, and the pixel comparison against Qt's reader runs only where Qt
// has a JPEG plugin.
TEST(JpegPicture, TheAboutPictureDecodesLikeQtsOwnReader)
{
    const QByteArray bytes = ReadAll(QStringLiteral(":/about/about.jpg"));
    ASSERT_FALSE(bytes.isEmpty()) << "the picture is built into the program";
    EXPECT_EQ(bytes, ReadAll(QStringLiteral(STRATAVEL_SOURCE_DIR "/data/about.jpg")));
    const QImage image = DecodeJpeg(bytes);
    ASSERT_EQ(image.size(), QSize(160, 320));
    const QColor sky = image.pixelColor(5, 5);
    EXPECT_GT(sky.blue(), sky.red() + 60) << "blue sky: the channels are in their places";
    const QColor sand = image.pixelColor(60, 100);
    EXPECT_GT(sand.red(), sand.blue() + 50) << "yellow sand";

    QImage reference;
    if (!reference.loadFromData(bytes, "JPEG"))
        GTEST_SKIP() << "Qt has no JPEG reader here";
    // Converted so that pixel() on both images returns the same packed RGB layout for the channel
    // comparison.
    reference = reference.convertToFormat(QImage::Format_RGB32);
    int worst = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb a = image.pixel(x, y), b = reference.pixel(x, y);
            // Keeps the largest difference of any channel at any pixel. For example, red 200
            // against 198 gives 2, which still passes the limit below.
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        }
    EXPECT_LE(worst, 2);
}

TEST(JpegPicture, DataThatIsNoJpegIsAnErrorAndACutPictureStillDecodes)
{
    const QByteArray bytes = ReadAll(QStringLiteral(":/about/about.jpg"));
    const struct {
        QByteArray Data;
        const char *Message;
    } bad[] = {
        {QByteArray(), "JPEG picture: no data"},
        {QByteArray("GIF89a not a jpeg"), "JPEG picture: Not a JPEG file: starts with 0x47 0x49"},
        {bytes.left(40), nullptr},
    };
    for (const auto &c : bad) {
        // Each input must fail with an EError whose message starts with the decoder's prefix.
        const QString message = MessageOf<EError>([&] { DecodeJpeg(c.Data); });
        EXPECT_TRUE(message.startsWith(QStringLiteral("JPEG picture: "))) << message.toStdString();
        // The 40-byte head has no fixed wording, only the common prefix.
        if (c.Message) {
            EXPECT_EQ(message, QString::fromUtf8(c.Message));
        }
    }
    // Half of the file is not an error: the picture still comes out at its full 160 by 320 size.
    EXPECT_EQ(DecodeJpeg(bytes.left(bytes.size() / 2)).size(), QSize(160, 320));
    EXPECT_THROW(LoadJpegFile(QStringLiteral("/nonexistent/about.jpg")), EError);
}

TEST_F(AboutBoxTest, TheDialogIsLaidOutFromItsProperties)
{
    Open();
    QDialog &form = *About.aform;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("About: Stratavel"));
    ASSERT_EQ(About.Letters().size(), 9);
    QString name;
    // The picture's width of 160 plus gaps of 5 and 10; the name and the version text start at
    // 175.
    const int left = 160 + 5 + 10;
    int x = left;
    for (const TMyLabel *letter : About.Letters()) {
        name += letter->text();
        // Each letter starts where the previous one ended, so after the loop x minus left is the
        // width of the whole name.
        EXPECT_EQ(letter->x(), x) << "side by side";
        EXPECT_EQ(letter->y(), 5 + 32 + 5) << "below the icon slot";
        EXPECT_TRUE(letter->font().bold());
        x += letter->width();
    }
    EXPECT_EQ(name, QStringLiteral("Stratavel"));

    auto *version = qobject_cast<QLabel *>(Child("Version"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), QStringLiteral("Version: %1.%2.%3 (.%4)")
                                   .arg(STRATAVEL_VERSION_MAJOR)
                                   .arg(STRATAVEL_VERSION_MINOR)
                                   .arg(STRATAVEL_VERSION_RELEASE)
                                   .arg(STRATAVEL_VERSION_BUILD));
    EXPECT_EQ(version->x(), left);
    EXPECT_EQ(Child("Description")->width(), 250);
    // bottom() + 1 is the first row below the version label, and the description starts 5 below
    // that.
    EXPECT_EQ(Child("Description")->y(), version->geometry().bottom() + 1 + 5);
    EXPECT_NE(Child("BigImage"), nullptr);
    EXPECT_EQ(Child("Icon"), nullptr) << "the program shows no icon";
    EXPECT_NE(Child("Partner1Name"), nullptr);
    EXPECT_EQ(Child("Partner2Name"), nullptr);
    EXPECT_NE(Child("Rule2"), nullptr) << "a partner is shown";

    // As wide as the widest text (or the name) beside the picture; the OK
    // button sits 28 above the bottom, Credits level with it under the icon slot.
    int widest = x - left;
    for (const char *text : {"Version", "Description", "Partner1Name", "Partner1Copyrights", "Partner1URL"})
        widest = std::max(widest, Child(text)->width());
    EXPECT_GE(widest, 250);
    EXPECT_EQ(form.width(), widest + 160 + 5 + 20);
    const int lastText = Child("Partner1URL")->geometry().bottom() + 1;
    // The picture sets a floor of 370. For example, a last text ending at 200 gives 200 + 87 =
    // 287, so the height is 370.
    EXPECT_EQ(form.height(), std::max(lastText + 12 + 25 + 50, 320 + 50)) << "at least the picture's height + 50";
    // OK sits 70 from the right edge, is 60 by 25, and starts 28 above the bottom, the same height
    // as Credits.
    EXPECT_EQ(About.BtnCloseForm->geometry(), QRect(form.width() - 70, form.height() - 28, 60, 25));
    ASSERT_NE(About.BtnCredits, nullptr);
    EXPECT_EQ(About.BtnCredits->geometry(), QRect(left - 2, form.height() - 28, 50, 25));
    EXPECT_EQ(Child("Rule1")->width(), form.width() - 100);
    EXPECT_FALSE(About.CreditsShowing());
}

TEST_F(AboutBoxTest, WithoutPartnersOrPictureThereIsNoSecondRuleAndOkStaysAtTheBottom)
{
    About.Partner1.Show = false;
    About.ImageShow = false;
    About.CreditsButtonShow = false;
    About.IconShow = true;
    Open();
    EXPECT_EQ(Child("Rule2"), nullptr);
    EXPECT_EQ(Child("BigImage"), nullptr);
    EXPECT_NE(Child("Icon"), nullptr);
    EXPECT_EQ(About.BtnCredits, nullptr);
    // Icon shown and no picture: the name starts at 13, and the form is 250 + 3 + 20 = 273 wide.
    EXPECT_EQ(About.Letters().first()->x(), 13);
    EXPECT_EQ(About.aform->width(), 250 + 3 + 20);
    EXPECT_EQ(About.BtnCloseForm->y(), About.aform->height() - 28);
    EXPECT_EQ(About.aform->height(), Child("Rule1")->geometry().bottom() + 1 + 12 + 25 + 50);
}

TEST_F(AboutBoxTest, CreditsUnrollUnderHideAndOkRollsThemUpBeforeClosing)
{
    Open();
    QTest::mouseClick(About.BtnCredits, Qt::LeftButton);
    ASSERT_TRUE(About.CreditsShowing());
    // The panel covers the whole form except a 30-high strip at the bottom, where the OK button
    // stays reachable.
    EXPECT_EQ(About.asc->geometry(), QRect(0, 0, About.aform->width(), About.aform->height() - 30));
    EXPECT_EQ(About.amemo->toPlainText(), About.Credits.join(QLatin1Char('\n')));
    // A Greek line checks that non-ASCII credits reach the memo intact.
    EXPECT_TRUE(About.amemo->toPlainText().contains(QStringLiteral("Ομάδα ανάπτυξης Stratavel")));
    EXPECT_EQ(About.BtnCloseForm->text(), QStringLiteral("Hide"));
    // The Credits button is hidden, yet its caption has changed to Hide as well.
    EXPECT_TRUE(About.BtnCredits->isHidden());
    EXPECT_EQ(About.BtnCredits->text(), QStringLiteral("Hide"));

    QTest::mouseClick(About.BtnCloseForm, Qt::LeftButton);
    EXPECT_FALSE(About.CreditsShowing());
    EXPECT_TRUE(About.aform->isVisible()) << "the first OK only rolls the credits up";
    EXPECT_EQ(About.BtnCloseForm->text(), QStringLiteral("OK"));
    EXPECT_FALSE(About.BtnCredits->isHidden());
    EXPECT_EQ(About.BtnCredits->text(), QStringLiteral("Credits"));

    QTest::mouseClick(About.BtnCloseForm, Qt::LeftButton);
    EXPECT_FALSE(About.aform->isVisible());
    EXPECT_EQ(About.aform->result(), QDialog::Accepted);
}

TEST_F(AboutBoxTest, TypingTheHiddenTextOpensTheCreditsAndAWrongKeyStartsOver)
{
    Open();
    QWidget *target = About.BtnCloseForm;
    // The keys go to the OK button. This run contains a key that breaks the match, so nothing
    // stays typed.
    QTest::keyClicks(target, QStringLiteral("Iahgcx lbwX"));
    EXPECT_TRUE(About.TypedKeys().isEmpty()) << "the wrong key cleared what was typed";
    // These keys alone are only the rest of the text, not the whole of it, so the credits stay
    // rolled up.
    QTest::keyClicks(target, QStringLiteral("ww zypl"));
    EXPECT_FALSE(About.CreditsShowing());

    // After a wrong key the next one starts the text again; Shift and Caps
    // Lock count for nothing; any letter case matches.
    QTest::keyClicks(target, QStringLiteral("iaq"));
    QTest::keyClick(target, Qt::Key_CapsLock);
    QTest::keyClick(target, Qt::Key_Shift);
    // The broken start, then Caps Lock and Shift, then the whole text in capitals: the lock and
    // modifier keys are skipped and the capitals still match.
    QTest::keyClicks(target, QStringLiteral("IAHGCX LBWW ZYPL"));
    EXPECT_TRUE(About.CreditsShowing());
    EXPECT_TRUE(About.TypedKeys().isEmpty());
    // The space is part of the text; had it reached the focused button as usual, the box would
    // have closed.
    EXPECT_TRUE(About.aform->isVisible()) << "the space bar did not press OK";

    // Typed again while they show: the credits roll up.
    QTest::keyClicks(target, About.EasternEggString);
    EXPECT_FALSE(About.CreditsShowing());
    EXPECT_EQ(About.BtnCredits->text(), QStringLiteral("Credits"));
    EXPECT_TRUE(About.aform->isVisible());
    EXPECT_TRUE(Dialogs.Messages.isEmpty());
}

TEST_F(AboutBoxTest, EscDuringTheUnrollingRollsThePanelUpAndASecondEscCloses)
{
    // A non-zero delay makes the unrolling take long enough for the timer below to fire while
    // ShowCredits is still running its steps.
    About.AnimationDelay = 5;
    Open();
    int heightAtEsc = -1;
    QTimer::singleShot(60, About.aform, [this, &heightAtEsc] {
        heightAtEsc = About.asc->height();
        QTest::keyClick(About.BtnCloseForm, Qt::Key_Escape);
    });
    About.ShowCredits();
    // The height at the moment of Esc shows that the panel had started but not finished, since
    // full height is the form's height minus 30.
    ASSERT_GT(heightAtEsc, 1) << "Esc came while the panel unrolled";
    EXPECT_LT(heightAtEsc, About.aform->height() - 30);
    EXPECT_FALSE(About.CreditsShowing());
    // The panel rolled back up to almost nothing, and the button caption never changed on the way.
    EXPECT_LE(About.asc->height(), 4);
    EXPECT_EQ(About.BtnCloseForm->text(), QStringLiteral("OK")) << "never turned to Hide";
    EXPECT_TRUE(About.aform->isVisible());

    QTest::keyClick(About.BtnCloseForm, Qt::Key_Escape);
    EXPECT_FALSE(About.aform->isVisible());
}

TEST_F(AboutBoxTest, ClickingALetterMakesTheNameFollowTheMouseUntilTheNextClick)
{
    Open();
    const QList<TMyLabel *> letters = About.Letters();
    const QPoint first = letters[0]->pos();
    const QPoint second = letters[1]->pos();
    const QPoint grabbed = letters[0]->mapToGlobal(letters[0]->rect().center());
    // The pointer is put on the first letter so that the grab offset is known. Some platforms
    // refuse to move the pointer, and then the test is skipped.
    QCursor::setPos(grabbed);
    if (QCursor::pos() != grabbed)
        GTEST_SKIP() << "this platform does not move the pointer";

    int rounds = 0;
    QTimer mover;
    // Runs while the click below is being handled. Round 3 moves the pointer by (40, 60), and
    // round 40 clicks the first letter, which ends the following.
    QObject::connect(&mover, &QTimer::timeout, [&] {
        if (++rounds == 3)
            QCursor::setPos(grabbed + QPoint(40, 60));
        if (rounds == 40)
            QTest::mouseClick(letters[0], Qt::LeftButton); // the second click
    });
    mover.start(5);
    // Clicking the fifth letter starts the following. The test carries on only after the timer's
    // second click has ended it, which is why the rounds counter reaches 40.
    QTest::mouseClick(letters[4], Qt::LeftButton);
    mover.stop();
    EXPECT_FALSE(About.Following());
    EXPECT_GE(rounds, 40);
    // The first letter moved exactly as far as the pointer did. The next letter moved down and
    // right, but no further down than the first one.
    EXPECT_EQ(letters[0]->pos(), first + QPoint(40, 60)) << "keeps the offset it was grabbed at";
    EXPECT_GT(letters[1]->y(), second.y()) << "the next letter comes after it";
    EXPECT_LE(letters[1]->y(), first.y() + 60);
    EXPECT_GT(letters[1]->x(), second.x());
    EXPECT_TRUE(About.aform->isVisible());
}

TEST_F(AboutBoxTest, TheLinkOpensItsUrlOnTheDesktop)
{
    Open();
    auto *link = qobject_cast<TURLLabel *>(Child("Partner1URL"));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->text(), QStringLiteral("https://tevra.example/"));
    TUrlCatcher catcher;
    // Only while this handler is set do https links reach the catcher. It is unset straight after
    // the click so other tests are unaffected.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "Open");
    QSignalSpy clicked(link, &TURLLabel::Clicked);
    QTest::mouseClick(link, Qt::LeftButton);
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_EQ(catcher.Urls.size(), 1);
    EXPECT_EQ(catcher.Urls[0], QUrl(QStringLiteral("https://tevra.example/")));
    EXPECT_EQ(clicked.count(), 1);

    // The caption follows the URL only while it showed it.
    TURLLabel label;
    label.SetURL(QStringLiteral("https://a.example/"));
    label.SetURL(QStringLiteral("https://b.example/"));
    EXPECT_EQ(label.text(), QStringLiteral("https://b.example/"));
    // Once a caption is set, later URLs no longer change the text; clearing the caption shows the
    // latest URL.
    label.SetCaption(QStringLiteral("Tevra"));
    label.SetURL(QStringLiteral("https://c.example/"));
    EXPECT_EQ(label.text(), QStringLiteral("Tevra"));
    label.SetCaption(QString());
    EXPECT_EQ(label.text(), QStringLiteral("https://c.example/"));
}

TEST_F(AboutBoxTest, ExecuteShowsTheBoxModallyAndReleasesItWhenClosed)
{
    bool wasModal = false;
    // A zero-time timer fires inside Execute's modal loop, where the box must be the active modal
    // widget.
    QTimer::singleShot(0, [this, &wasModal] {
        wasModal = About.aform && About.aform->isModal() && QApplication::activeModalWidget() == About.aform;
        QTest::mouseClick(About.BtnCredits, Qt::LeftButton);
        // Credits are unrolled first, so closing from the title bar also goes through rolling them
        // up.
        About.aform->close(); // the title bar's close: credits roll up, then it closes
    });
    About.Execute();
    EXPECT_TRUE(wasModal);
    // Execute released the box after it closed: the form is null and no letters remain.
    EXPECT_EQ(About.aform, nullptr);
    EXPECT_TRUE(About.Letters().isEmpty());
    EXPECT_TRUE(Dialogs.Messages.isEmpty());
}

#include "about_test.moc"
