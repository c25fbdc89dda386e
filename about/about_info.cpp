/*
 * Builds the about dialog at run time from the public fields of TAboutInfo, and supplies the two
 * clickable label types it uses. Execute calls Build, which places every widget by hand at
 * absolute coordinates: picture, icon slot, one TMyLabel per letter of the name, version,
 * description, partner blocks, buttons and a hidden credits panel. Build then installs TAboutInfo
 * as event filter on the form and its children. Release deletes the form and clears the pointers
 * and per-show state. The credits roll and the letters following the mouse are loops that call
 * Pause, so input is handled inside them; they end on StopAnimation or FFollowing, or when
 * FormAlive turns false.
 */
#include "about_info.h"

#include "command_guard.h"
#include "genutils.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDialog>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QThread>
#include <QUrl>
#include <algorithm>

namespace {

// The one colour for the panel's background and the memo's base, so the credits panel reads as a
// single surface.
const QColor CreditsColour(166, 202, 240);
// The icon is scaled to fit this square; its frame is 4 px larger, one 2 px border each side.
constexpr int IconSide = 32;
// OK and Credits share this height so they line up on the same row.
constexpr int ButtonHeight = 25;

// The dialog hands every way of closing other than OK to its TAboutInfo.
class TAboutForm : public QDialog {
public:
    // Keeps a reference, so the TAboutInfo must outlive the form; Release, also run by its
    // destructor, deletes the form first.
    TAboutForm(TAboutInfo &info, QWidget *parent) : QDialog(parent), FInfo(info) {}

    void reject() override
    {
        // FormClosing runs while the form is still visible, so HideCredits' roll-up loop, which
        // checks FormAlive, can animate before the dialog hides.
        FInfo.FormClosing();
        QDialog::reject();
    }

private:
    TAboutInfo &FInfo;
};

bool LeftClickInside(const QWidget &widget, const QMouseEvent &event)
{
    // A release counts as a click only with the left button and the pointer still over the widget,
    // so pressing and dragging off cancels.
    return event.button() == Qt::LeftButton && widget.rect().contains(event.position().toPoint());
}

void SetTextColour(QWidget &widget, const QColor &colour)
{
    // Both roles are set: labels paint with WindowText, and Text covers widgets that draw with it.
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget.setPalette(palette);
}

QLabel *TextLabel(QWidget *parent, const QString &text, int x, int y, const QColor &colour = Qt::black)
{
    auto *label = new QLabel(text, parent);
    SetTextColour(*label, colour);
    // The label is sized to its text before it is placed, so callers can stack the next widget
    // under geometry().bottom().
    label->adjustSize();
    label->move(x, y);
    return label;
}

QFrame *Bevel(QWidget *parent, QFrame::Shadow shadow, const QRect &geometry, QFrame::Shape shape = QFrame::Panel)
{
    auto *frame = new QFrame(parent);
    // Panel is the default shape for bevels around the picture and icon; the rules pass HLine.
    frame->setFrameShape(shape);
    frame->setFrameShadow(shadow);
    frame->setLineWidth(1);
    frame->setGeometry(geometry);
    return frame;
}

// The character a key stands for: letters, digits and the space bar their own,
// other keys what they type, upper case; keys that type nothing match nothing.
QChar KeyCharacter(const QKeyEvent &event)
{
    const int key = event.key();
    // Qt's key codes for A–Z, 0–9 and space equal the upper-case character codes, so pressing a
    // with or without Shift gives 'A'.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Space)
        return QChar(key);
    const QString text = event.text();
    if (!text.isEmpty() && text[0].isPrint())
        return text[0].toUpper();
    // Stands for no key; appended to the typed keys it breaks a match in progress unless the
    // target holds that character.
    return QChar(QChar::ReplacementCharacter);
}

bool IsModifierKey(int key)
{
    // Keys that only change others; FormKeyDown ignores them and eventFilter lets them through, so
    // Shift does not reset a half-typed sequence.
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        return false;
    }
}

} // namespace

// ---------------------------------------------------------------------------

void TMyLabel::Assign(const TMyLabel &source)
{
    // Copies position and size, caption, the WindowText colour and font; other palette roles are
    // not copied.
    setGeometry(source.geometry());
    setText(source.text());
    SetTextColour(*this, source.palette().color(QPalette::WindowText));
    setFont(source.font());
}

void TMyLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // The base handler runs first; Clicked is emitted only for a left release inside the label.
    QLabel::mouseReleaseEvent(event);
    if (LeftClickInside(*this, *event))
        Q_EMIT Clicked();
}

TURLLabel::TURLLabel(QWidget *parent) : QLabel(parent)
{
    // Blue text, an underlined font and a hand cursor are what mark the label as a link.
    SetTextColour(*this, Qt::blue);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setCursor(Qt::PointingHandCursor);
}

void TURLLabel::SetURL(const QString &url)
{
    // The caption follows the URL only while it is empty or still shows the old URL; with a
    // caption of "Home", SetURL keeps "Home".
    if (text().isEmpty() || text() == FURL)
        setText(url);
    FURL = url;
}

// An empty caption shows the current URL, so a later SetURL replaces it again.
void TURLLabel::SetCaption(const QString &caption) { setText(caption.isEmpty() ? FURL : caption); }

void TURLLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (!LeftClickInside(*this, *event))
        return;
    // fromUserInput also accepts text without a scheme; an empty URL opens nothing, but Clicked is
    // still emitted.
    RunCommand([this] {
        if (!FURL.isEmpty())
            QDesktopServices::openUrl(QUrl::fromUserInput(FURL));
        Q_EMIT Clicked();
    });
}

// ---------------------------------------------------------------------------

TAboutInfo::TAboutInfo(QObject *parent) : QObject(parent)
{
    // All three partners get the same placeholder text; only the third is hidden, so two blocks
    // show by default.
    Partner1 = {true, QStringLiteral("Partner name"), QStringLiteral("Copyrights"), QStringLiteral("http://")};
    Partner2 = Partner1;
    Partner3 = Partner1;
    Partner3.Show = false;
}

// Release deletes any form still left.
TAboutInfo::~TAboutInfo() { Release(); }

void TAboutInfo::Execute(QWidget *owner)
{
    // Release runs on the normal and the exception path alike, so no form outlives Execute; the
    // exception is rethrown.
    try {
        Build(owner ? owner : QApplication::activeWindow());
        aform->exec();
    } catch (...) {
        Release();
        throw;
    }
    Release();
}

void TAboutInfo::Build(QWidget *owner)
{
    // A form left from an earlier Build is deleted first, so Build may be called again.
    Release();
    aform = new TAboutForm(*this, owner);
    aform->setObjectName(QStringLiteral("aform"));
    aform->setWindowTitle(QStringLiteral("About") + QStringLiteral(": ") + ApplicationName);
    // Only a first size; setFixedSize below sets the final one from the layout.
    aform->resize(260, 370);

    // The picture counts only when it is enabled and loaded. Its sunken frame at (3,3) is 4 px
    // larger than the image, which sits at (5,5).
    const bool picture = ImageShow && !BigImage.isNull();
    const int pictureWidth = picture ? BigImage.width() : 0;
    const int pictureHeight = picture ? BigImage.height() : 0;
    if (picture) {
        Bevel(aform, QFrame::Sunken, QRect(3, 3, pictureWidth + 4, pictureHeight + 4));
        auto *image = new QLabel(aform);
        image->setObjectName(QStringLiteral("BigImage"));
        image->setPixmap(QPixmap::fromImage(BigImage));
        image->setGeometry(5, 5, pictureWidth, pictureHeight);
    }
    // The text column's x: with a 100 px picture 100+5+10 = 115, without one 3+10 = 13.
    const int left = picture ? pictureWidth + 5 + 10 : 3 + 10;

    // The icon slot keeps its place whether or not the icon shows.
    const QRect iconFrame(left - 2, 3, IconSide + 4, IconSide + 4);
    // Icon falls back to the application's window icon; if both are null the frame shows with an
    // empty label.
    if (IconShow) {
        Bevel(aform, QFrame::Raised, iconFrame);
        auto *icon = new QLabel(aform);
        icon->setObjectName(QStringLiteral("Icon"));
        const QPixmap pixmap = Icon.isNull() ? QApplication::windowIcon().pixmap(IconSide, IconSide) : Icon;
        if (!pixmap.isNull())
            icon->setPixmap(pixmap.scaled(IconSide, IconSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        icon->setGeometry(left, 5, IconSide, IconSide);
    }

    int x = left;
    const int nameTop = 5 + IconSide + 5;
    int nameBottom = nameTop;
    QFont nameFont(QStringLiteral("Arial"), 18, QFont::Bold);
    // One label per character so FollowMouse can move them separately; x advances by each width,
    // and nameBottom takes the tallest.
    for (const QChar c : ApplicationName) {
        auto *letter = new TMyLabel(QString(c), aform);
        letter->setFont(nameFont);
        SetTextColour(*letter, Qt::black);
        letter->adjustSize();
        letter->move(x, nameTop);
        x += letter->width();
        nameBottom = std::max(nameBottom, nameTop + letter->height());
        connect(letter, &TMyLabel::Clicked, this, [this] { RunCommand([this] { LetterClick(); }); });
        // FLetters keeps name order, which FollowMouse relies on: the first letter leads and each
        // other follows the one before it.
        FLetters << letter;
    }
    const int lettersWidth = x - left;

    // Every widget whose width decides the dialog's width, next to the name's width.
    QList<QWidget *> column;
    QLabel *version = TextLabel(aform, QStringLiteral("Version: ") + GetFileVersionText(QCoreApplication::applicationFilePath(), 3),
                                left, nameBottom + 5, QColor(0, 0, 128));
    version->setObjectName(QStringLiteral("Version"));
    column << version;
    auto *description = new QLabel(AppDescription, aform);
    description->setObjectName(QStringLiteral("Description"));
    description->setWordWrap(true);
    SetTextColour(*description, QColor(128, 128, 128));
    // Wraps at 250 px, with heightForWidth giving the height that fits; bottom()+1 is used because
    // QRect::bottom() is top+height-1.
    description->setGeometry(left, version->geometry().bottom() + 1 + 5, 250, description->heightForWidth(250));
    column << description;
    // Drawn 250 px wide for now and resized once the dialog width is known.
    QFrame *rule = Bevel(aform, QFrame::Sunken, QRect(left, description->geometry().bottom() + 1 + 2, 250, 2), QFrame::HLine);
    rule->setObjectName(QStringLiteral("Rule1"));
    int bottom = rule->geometry().bottom() + 1;

    bool anyPartner = false;
    int partnerNumber = 0;
    // partnerNumber counts hidden slots too, so object names stay Partner1..3 by slot. Only
    // partner 1 gets a 15 px gap, so a block for partner 2 sits 10 px under the rule.
    for (const Tpartner *partner : {&Partner1, &Partner2, &Partner3}) {
        ++partnerNumber;
        if (!partner->Show)
            continue;
        QLabel *name = TextLabel(aform, partner->Name, left, bottom + (partnerNumber == 1 ? 15 : 10));
        name->setObjectName(QStringLiteral("Partner%1Name").arg(partnerNumber));
        QLabel *copyrights = TextLabel(aform, partner->Copyrights, left, name->geometry().bottom() + 1 + 3);
        copyrights->setObjectName(QStringLiteral("Partner%1Copyrights").arg(partnerNumber));
        auto *link = new TURLLabel(aform);
        link->setObjectName(QStringLiteral("Partner%1URL").arg(partnerNumber));
        // The caption is still empty here, so SetURL makes the URL the caption; adjustSize then
        // sizes the label to it.
        link->SetURL(partner->URL);
        link->adjustSize();
        link->move(left, copyrights->geometry().bottom() + 1 + 3);
        column << name << copyrights << link;
        bottom = link->geometry().bottom() + 1;
        anyPartner = true;
    }

    int widest = lettersWidth;
    for (const QWidget *widget : column)
        widest = std::max(widest, widget->width());
    // The widest of the name and the column, plus the left margin and 20 px: 250 px wide with no
    // picture gives 250+3+20 = 273.
    const int width = widest + (picture ? pictureWidth + 5 : 3) + 20;

    BtnCloseForm = new QPushButton(QStringLiteral("OK"), aform);
    BtnCloseForm->setObjectName(QStringLiteral("BtnCloseForm"));
    // Right-aligned 10 px from the edge; its y is provisional and is redone once the height is
    // known.
    BtnCloseForm->setGeometry(width - 70, bottom + 12, 60, ButtonHeight);
    connect(BtnCloseForm, &QPushButton::clicked, this, [this] { RunCommand([this] { BtnCloseFormClick(); }); });
    rule->resize(width - 100, 2);
    // The button's bottom plus 50, and at least the picture height plus 50; a button at y 312
    // gives 312+25+50 = 387.
    const int height = std::max(BtnCloseForm->geometry().bottom() + 1 + 50, picture ? pictureHeight + 50 : 0);
    if (anyPartner) {
        // The second rule is drawn only when a partner block showed, just under the last block.
        QFrame *second = Bevel(aform, QFrame::Sunken, QRect(left, bottom + 5, width - 30, 2), QFrame::HLine);
        second->setObjectName(QStringLiteral("Rule2"));
    }
    aform->setFixedSize(width, height);
    // Places the 25 px button 3 px above the bottom edge: height-28+25 = height-3.
    BtnCloseForm->move(BtnCloseForm->x(), height - 28);

    if (CreditsButtonShow) {
        BtnCredits = new QPushButton(QStringLiteral("Credits"), aform);
        BtnCredits->setObjectName(QStringLiteral("BtnCredits"));
        // Lines up with the icon frame on the left and with OK's row.
        BtnCredits->setGeometry(iconFrame.left(), BtnCloseForm->y(), 50, ButtonHeight);
        connect(BtnCredits, &QPushButton::clicked, this, [this] { RunCommand([this] { ShowCredits(); }); });
    }

    // The credits panel covers the form from the top while shown; the memo inside paints its text
    // in the palette's highlight colour.
    asc = new QFrame(aform);
    asc->setObjectName(QStringLiteral("asc"));
    asc->setAutoFillBackground(true);
    QPalette background = asc->palette();
    background.setColor(QPalette::Window, CreditsColour);
    asc->setPalette(background);
    amemo = new QTextEdit(asc);
    amemo->setObjectName(QStringLiteral("amemo"));
    amemo->setReadOnly(true);
    amemo->setFrameShape(QFrame::NoFrame);
    // The memo never takes keyboard focus, so Tab and Return keep acting on the buttons.
    amemo->setFocusPolicy(Qt::NoFocus);
    amemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette memoPalette = amemo->palette();
    memoPalette.setColor(QPalette::Base, CreditsColour);
    memoPalette.setColor(QPalette::Text, QApplication::palette().color(QPalette::Highlight));
    amemo->setPalette(memoPalette);
    QFont creditsFont = amemo->font();
    creditsFont.setBold(true);
    creditsFont.setPixelSize(11);
    amemo->setFont(creditsFont);
    asc->hide();

    // Covers the form and every widget made above, so key presses reaching any of them pass
    // through eventFilter.
    aform->installEventFilter(this);
    for (QWidget *widget : aform->findChildren<QWidget *>())
        widget->installEventFilter(this);
}

void TAboutInfo::Release()
{
    // Both flags stop any animation or follow loop still running inside Pause. The letters go with
    // the form as its children, and a null QPointer makes the delete a no-op.
    StopAnimation = true;
    FFollowing = false;
    FLetters.clear();
    FTypedKeys.clear();
    delete aform.data();
    aform = nullptr;
    BtnCloseForm = nullptr;
    BtnCredits = nullptr;
    amemo = nullptr;
    asc = nullptr;
}

// False once the form is deleted, which nulls the QPointer, or hidden; the loops poll this to end.
bool TAboutInfo::FormAlive() const { return aform && aform->isVisible(); }

void TAboutInfo::Pause() const
{
    // Events are handled before the sleep, so the last step paints and clicks or keys can change
    // the loop's flags.
    QCoreApplication::processEvents();
    if (AnimationDelay > 0)
        QThread::msleep(AnimationDelay);
}

bool TAboutInfo::CreditsShowing() const { return aform && asc && !asc->isHidden(); }

void TAboutInfo::ShowCredits()
{
    // StopAnimation is cleared so an earlier stop does not end this roll at once.
    FTypedKeys.clear();
    StopAnimation = false;
    if (!aform)
        return;
    // A second call rolls the credits up instead; a Credits button reading Hide marks a roll under
    // way.
    if (CreditsShowing() || (CreditsButtonShow && BtnCredits->text() == QLatin1String("Hide"))) {
        HideCredits();
        return;
    }
    if (CreditsButtonShow) {
        BtnCredits->setText(QStringLiteral("Hide"));
        BtnCredits->hide();
    }
    const int width = aform->width();
    // The panel grows 3 px per step from 1 px to the form height minus 30: a 387 px form reaches
    // 357 px after 119 steps, about 1.2 s at 10 ms.
    amemo->setGeometry(0, 0, width, aform->height() - 80);
    amemo->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    amemo->setPlainText(Credits.join(QLatin1Char('\n')));
    asc->setGeometry(0, 0, width, 1);
    amemo->show();
    asc->show();
    asc->raise();
    while (asc->height() < aform->height() - 30 && !StopAnimation && CreditsShowing() && FormAlive()) {
        asc->resize(width, std::min(asc->height() + 3, aform->height() - 30));
        Pause();
    }
    if (!CreditsShowing())
        return; // rolled up or closed meanwhile
    // The memo scrolls back to its top; OK becomes Hide and is raised above the panel, which now
    // covers it.
    amemo->moveCursor(QTextCursor::Start);
    BtnCloseForm->setText(QStringLiteral("Hide"));
    BtnCloseForm->raise();
}

void TAboutInfo::HideCredits()
{
    if (!aform)
        return;
    // Buttons are restored before the CreditsShowing check, so they come back even when no panel
    // is up.
    BtnCloseForm->setText(QStringLiteral("OK"));
    if (CreditsButtonShow) {
        BtnCredits->setText(QStringLiteral("Credits"));
        BtnCredits->show();
        BtnCredits->resize(50, BtnCredits->height());
    }
    if (!CreditsShowing())
        return;
    // Shrinks 2 px per step down to 4 px, then hides; from 357 px that is 177 steps.
    while (asc->height() > 4 && FormAlive()) {
        asc->resize(asc->width(), asc->height() - 2);
        Pause();
    }
    amemo->hide();
    asc->hide();
    aform->update();
}

void TAboutInfo::BtnCloseFormClick()
{
    // Stops a roll-down in progress first. accept() does not pass through reject, so FormClosing
    // is skipped; a follow loop ends anyway since FormAlive turns false.
    StopAnimation = true;
    if (CreditsShowing())
        HideCredits();
    else if (aform)
        aform->accept();
}

void TAboutInfo::FormClosing()
{
    StopAnimation = true;
    FFollowing = false;
    if (CreditsShowing())
        HideCredits();
}

void TAboutInfo::FormKeyDown(QKeyEvent &event)
{
    const int key = event.key();
    if (key == Qt::Key_Escape) {
        // OK is the dialog's cancel button: the credits roll up first, then
        // the dialog closes.
        StopAnimation = true;
        FTypedKeys.clear();
        if (CreditsShowing())
            HideCredits();
        else if (aform)
            aform->reject();
        // Cleared again once the roll-up has returned, so later animations run.
        StopAnimation = false;
        return;
    }
    // Typing is ignored while the target string is empty.
    if (IsModifierKey(key) || EasternEggString.isEmpty())
        return;
    const QChar c = KeyCharacter(event);
    // With target "AB", A is kept, then B makes a full case-insensitive match and ShowCredits
    // clears the keys. A then C clears everything, and the C does not start a new match.
    FTypedKeys += c;
    if (FTypedKeys.compare(EasternEggString, Qt::CaseInsensitive) == 0) {
        ShowCredits();
        return;
    }
    const qsizetype at = FTypedKeys.size() - 1;
    if (at >= EasternEggString.size() || c != EasternEggString[at].toUpper() || FTypedKeys.size() >= EasternEggString.size())
        FTypedKeys.clear();
}

bool TAboutInfo::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses while a form exists are handled; everything else takes the default path.
    if (event->type() != QEvent::KeyPress || !aform)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Passed on so focus moves and the focused button fires.
        return false; // moving between and pressing the buttons
    default:
        break;
    }
    if (IsModifierKey(key->key()))
        return false;
    // Every other key is consumed, Escape included, so QDialog's own Escape handling never runs;
    // FormKeyDown decides instead.
    RunCommand([this, key] { FormKeyDown(*key); });
    return true;
}

void TAboutInfo::LetterClick()
{
    // A click while following clears the flag; the FollowMouse loop running from the earlier
    // click, inside Pause, sees it and ends.
    if (FFollowing) {
        FFollowing = false;
        return;
    }
    FFollowing = true;
    FollowMouse();
}

void TAboutInfo::FollowMouse()
{
    if (FLetters.isEmpty() || !aform)
        return;
    // Offset of the cursor from the first letter, so it keeps the spot where it was grabbed.
    const QPoint grab = aform->mapFromGlobal(QCursor::pos()) - FLetters[0]->pos();
    while (FFollowing && FormAlive()) {
        FLetters[0]->move(aform->mapFromGlobal(QCursor::pos()) - grab);
        for (int i = 1; i < FLetters.size(); ++i) {
            TMyLabel *letter = FLetters[i];
            const TMyLabel *before = FLetters[i - 1];
            // Each letter closes a fraction of its gap per step: 1/(i+3) vertically toward the
            // first letter, 1/4 horizontally toward the right edge of the one before. A 40 px gap
            // moves letter 1 by 10 px and letter 2 by 8 px. Integer division leaves a 3 px gap for
            // letter 1 unmoved.
            const int dy = (FLetters[0]->y() - letter->y()) / (i + 3);
            const int dx = (before->x() + before->width() - letter->x()) / 4;
            letter->move(letter->x() + dx, letter->y() + dy);
        }
        Pause();
    }
    // Also cleared when the loop ended because the form went away.
    FFollowing = false;
}
