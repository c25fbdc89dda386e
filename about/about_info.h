#pragma once
// TAboutInfo: the about box. The main window holds one as AboutDialog and
// fills its properties; Execute builds a small dialog from them at run time:
// a picture, the icon, the program name letter by letter, the version, a
// description, up to three partner blocks with a link each, OK and Credits.
// Clicking a letter makes the letters follow the mouse until the next click;
// typing EasternEggString opens the credits.

#include <QImage>
#include <QDialog>
#include <QLabel>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>

class QFrame;
class QKeyEvent;
class QPushButton;
class QTextEdit;

struct Tpartner {
    bool Show = true;
    QString Name;
    QString Copyrights;
    QString URL;
};

// A label whose copy also takes size, caption, colour, position and font.
class TMyLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    void Assign(const TMyLabel &source);

Q_SIGNALS:
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// A link: blue, underlined, hand cursor. A click opens the URL on the desktop,
// then signals Clicked.
class TURLLabel : public QLabel {
    Q_OBJECT
public:
    explicit TURLLabel(QWidget *parent = nullptr);
    const QString &URL() const { return FURL; }
    // Also the caption when that is empty or showed the old URL.
    void SetURL(const QString &url);
    // An empty caption shows the URL.
    void SetCaption(const QString &caption);

Q_SIGNALS:
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString FURL;
};

class TAboutInfo : public QObject {
    Q_OBJECT
public:
    explicit TAboutInfo(QObject *parent = nullptr);
    ~TAboutInfo() override;

    Tpartner Partner1;
    QStringList Credits;
    QString EasternEggString = QStringLiteral("Iahgcx lbww zypl");
    Tpartner Partner2;
    Tpartner Partner3;
    QImage BigImage;
    QPixmap Icon;
    bool ImageShow = false;
    bool IconShow = true;
    bool CreditsButtonShow = false;
    QString ApplicationName = QStringLiteral("Enter application name here");
    QString AppDescription = QStringLiteral("Application Description");
    // The pause of each animation step, in milliseconds.
    int AnimationDelay = 10;

    // Shows the dialog modally over `owner` (the active window when null) and
    // releases it when it closes.
    void Execute(QWidget *owner = nullptr);

    // The parts of the dialog while it exists (Build makes them, Release
    // frees them; Execute does both around showing it). The form is watched,
    // as its owner window may take it along.
    QPointer<QDialog> aform;
    QPushButton *BtnCloseForm = nullptr;
    QPushButton *BtnCredits = nullptr;
    QTextEdit *amemo = nullptr;
    QFrame *asc = nullptr;
    void Build(QWidget *owner);
    void Release();

    void ShowCredits();
    void HideCredits();
    bool CreditsShowing() const;
    // The OK button: ends an animation, rolls up the credits or closes.
    void BtnCloseFormClick();
    // The dialog's own key handling, ahead of its controls.
    void FormKeyDown(QKeyEvent &event);
    // A click on a letter: start following the mouse, or stop.
    void LetterClick();

    const QList<TMyLabel *> &Letters() const { return FLetters; }
    const QString &TypedKeys() const { return FTypedKeys; }
    bool Following() const { return FFollowing; }

    // The closing of the dialog by any means other than OK.
    void FormClosing();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Pause() const;
    bool FormAlive() const;
    void FollowMouse();

    QList<TMyLabel *> FLetters;
    QString FTypedKeys;
    bool StopAnimation = false;
    bool FFollowing = false;
};
