// Recovery copies: written while the document is modified, removed when the
// changes are saved or dropped, and offered after the program that wrote
// them died: the real program is started, edited, killed with SIGKILL, and
// its copy restored byte for byte.

#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QUndoStack>

#include "app_fixture.h"
#include "recovery_store.h"
#include "xdg_dirs.h"

#include <csignal>

namespace {

const QString RecoveryQuestionStart = QStringLiteral("Βρέθηκε μη αποθηκευμένη εργασία");

QStringList CopiesIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("recovery-*.bhdr")}, QDir::Files);
}

// Sets environment variables for its lifetime.
class TEnvironment {
public:
    void Set(const char *name, const QByteArray &value)
    {
        if (!FSaved.contains(name))
            FSaved.insert(name, qgetenv(name));
        qputenv(name, value);
    }
    ~TEnvironment()
    {
        for (auto it = FSaved.cbegin(); it != FSaved.cend(); ++it)
            qputenv(it.key().constData(), it.value());
    }

private:
    QMap<QByteArray, QByteArray> FSaved;
};

} // namespace

class RecoveryTest : public MainFormTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(State.isValid());
        ASSERT_TRUE(ChildHome.isValid());
        Environment.Set("XDG_STATE_HOME", QFile::encodeName(State.path()));
        MainFormTest::SetUp();
    }

    QString Folder() const { return State.path() + QStringLiteral("/stratavel"); }

    static QString Program() { return QCoreApplication::applicationDirPath() + QStringLiteral("/stratavel"); }

    // The program runs in a home of its own in which it already is the
    // opener of bhd documents, so that it asks nothing at start; it types
    // a borehole name once the document is open.
    QProcessEnvironment ProgramEnvironment(const QString &intervalMs)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        TEnvironment registering;
        const QByteArray home = QFile::encodeName(ChildHome.path());
        for (const auto &[name, below] : {std::pair{"HOME", ""}, {"XDG_CONFIG_HOME", "/.config"},
                                          {"XDG_DATA_HOME", "/.local/share"}, {"XDG_CACHE_HOME", "/.cache"}}) {
            registering.Set(name, home + below);
            env.insert(QString::fromLatin1(name), QString::fromLocal8Bit(home + below));
        }
        RegisterFileType(BhdExtension, BhdContentType, BhdFileTypeName, BhdTypeDescription(), Program());
        env.insert(QStringLiteral("XDG_STATE_HOME"), State.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (!intervalMs.isEmpty())
            env.insert(QStringLiteral("STRATAVEL_RECOVERY_INTERVAL_MS"), intervalMs);
        env.insert(QStringLiteral("STRATAVEL_TEST_EDIT"), QStringLiteral("edtBoreholeName=Γεώτρηση 12"));
        return env;
    }

    QTemporaryDir ChildHome;

    QTemporaryDir State;
    TEnvironment Environment;
};

TEST_F(RecoveryTest, ACopyIsWrittenWhileModifiedAndRemovedWhenSavedUndoneOrDropped)
{
    EXPECT_EQ(TRecoveryStore::Folder(), Folder());
    ASSERT_TRUE(Form->Recovery().Enabled());
    // Nothing to keep while nothing changed.
    Form->SaveRecoveryCopy();
    EXPECT_TRUE(CopiesIn(Folder()).isEmpty());

    const QString file = PathOf(QStringLiteral("new\nline %41.bhd"));
    Form->Document().SaveToFile(file);
    Form->OpenDocument(file);
    Edit(QStringLiteral("edtBoreholeName"))->setText(QStringLiteral("Γ2"));
    Form->SaveRecoveryCopy();
    ASSERT_EQ(CopiesIn(Folder()).size(), 1);
    QFile copy(Form->Recovery().CopyFile());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    QString path;
    QByteArray bytes;
    ASSERT_TRUE(TRecoveryStore::Decode(copy.readAll(), path, bytes));
    EXPECT_EQ(path, file) << "the document's own name, whatever it holds";
    EXPECT_EQ(bytes, Form->Document().SaveToBytes());

    // Undoing back to the saved state leaves nothing to recover.
    Trigger("mnuUndo");
    EXPECT_FALSE(Form->Modified());
    EXPECT_TRUE(CopiesIn(Folder()).isEmpty());

    // Saving does the same.
    Edit(QStringLiteral("edtBoreholeName"))->setText(QStringLiteral("Γ3"));
    Form->SaveRecoveryCopy();
    ASSERT_EQ(CopiesIn(Folder()).size(), 1);
    Trigger("mnuSave");
    EXPECT_TRUE(CopiesIn(Folder()).isEmpty());

    // And so does closing without saving.
    Edit(QStringLiteral("edtBoreholeName"))->setText(QStringLiteral("Γ4"));
    Form->SaveRecoveryCopy();
    ASSERT_EQ(CopiesIn(Folder()).size(), 1);
    Dialogs.Answers.enqueue(TAnswer::No);
    EXPECT_TRUE(Form->close());
    EXPECT_TRUE(CopiesIn(Folder()).isEmpty());
}

TEST_F(RecoveryTest, TheKilledProgramsCopyIsOfferedOnlyOnceItIsGoneAndRestoresByteForByte)
{
    const QString program = Program();
    QProcessEnvironment env = ProgramEnvironment(QStringLiteral("100"));

    // A document with layers, a series and fields, opened on the command line.
    const QString document = PathOf(QStringLiteral("well.bhd"));
    Edit(QStringLiteral("edtServiceDepartment"))->setText(QStringLiteral("Τμήμα"));
    Pick(QStringLiteral("cmbService"))->SetItemIndex(1);
    TGeoLayer layer;
    layer.BaseDepth = 7.5;
    layer.Description = QStringLiteral("άμμος");
    Form->Document().FGeoLayers.Add(layer);
    Form->Document().FManometricSeries.AddDate(EncodeDateTime(2012, 2, 3, 4, 5, 0, 0));
    Form->Document().SaveToFile(document);
    const QByteArray original = ReadFile(document);
    Form->SetModified(false);
    Form.reset();

    QProcess child;
    child.setProcessEnvironment(env);
    child.start(program, {document});
    ASSERT_TRUE(child.waitForStarted(20000));
    QElapsedTimer waited;
    waited.start();
    while (CopiesIn(Folder()).isEmpty() && waited.elapsed() < 30000 && child.state() == QProcess::Running)
        QTest::qWait(50);
    ASSERT_EQ(CopiesIn(Folder()).size(), 1) << child.readAllStandardError().toStdString();
    QTest::qWait(300); // one more interval: the copy is whole either way, it is replaced atomically

    // While its writer runs, another program leaves the copy alone.
    Form = std::make_unique<TFrmMainForm>();
    EXPECT_FALSE(Form->OfferRecovery());
    EXPECT_TRUE(Dialogs.Messages.isEmpty());
    Form.reset();

    ::kill(pid_t(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished(20000));
    ASSERT_EQ(CopiesIn(Folder()).size(), 1);
    QFile copyFile(QDir(Folder()).filePath(CopiesIn(Folder()).first()));
    ASSERT_TRUE(copyFile.open(QIODevice::ReadOnly));
    QString copiedPath;
    QByteArray copied;
    ASSERT_TRUE(TRecoveryStore::Decode(copyFile.readAll(), copiedPath, copied));
    copyFile.close();
    EXPECT_EQ(copiedPath, document);
    EXPECT_TRUE(copied.contains(QStringLiteral("Γεώτρηση 12").toUtf8())) << "the edit reached the copy";
    EXPECT_EQ(ReadFile(document), original) << "the document itself was never written";

    // The next start offers it; Restore opens it modified under its name.
    Form = std::make_unique<TFrmMainForm>();
    Dialogs.Answers.enqueue(TAnswer::Yes);
    Form->show();
    QTest::qWait(100);
    ASSERT_EQ(Dialogs.Messages.size(), 1);
    EXPECT_TRUE(Dialogs.Messages[0].Text.startsWith(RecoveryQuestionStart)) << Dialogs.LastMessage().toStdString();
    EXPECT_TRUE(Dialogs.Messages[0].Text.contains(document));
    EXPECT_EQ(Dialogs.Messages[0].Buttons, TMessageButtons::RestoreDiscard);
    EXPECT_EQ(Form->FileName(), document);
    EXPECT_TRUE(Form->Modified());
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Stratavel  - well.bhd (*)"));
    EXPECT_EQ(Form->Document().SaveToBytes(), copied);
    EXPECT_EQ(Form->UndoStack().count(), 0);
    // The copy is this program's own now; the dead program's is gone.
    const QStringList copies = CopiesIn(Folder());
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(QDir(Folder()).filePath(copies.first()), Form->Recovery().CopyFile());

    // Saving writes the restored work and leaves nothing to recover.
    Trigger("mnuSave");
    EXPECT_EQ(ReadFile(document), copied);
    EXPECT_TRUE(CopiesIn(Folder()).isEmpty());
}

TEST_F(RecoveryTest, DiscardDeletesTheCopyAndClosingTheQuestionKeepsItForLater)
{
    // A copy whose program is gone: no lock holds it.
    QDir().mkpath(Folder());
    WriteFile(Folder() + QStringLiteral("/recovery-999999999.bhdr"),
              TRecoveryStore::Encode(QString(), QByteArrayLiteral("[document]\n")));
    Form.reset();
    Form = std::make_unique<TFrmMainForm>();
    Dialogs.Answers.enqueue(TAnswer::Cancel);
    EXPECT_FALSE(Form->OfferRecovery());
    EXPECT_TRUE(Dialogs.LastMessage().contains(QStringLiteral("νέο έγγραφο")));
    EXPECT_EQ(CopiesIn(Folder()).size(), 1);
    Dialogs.Answers.enqueue(TAnswer::No);
    EXPECT_FALSE(Form->OfferRecovery());
    EXPECT_TRUE(CopiesIn(Folder()).isEmpty());
    EXPECT_FALSE(Form->Modified());
}

TEST_F(RecoveryTest, SigtermKeepsTheUnsavedWorkAsACopy)
{
    // The default interval: no copy before the signal.
    WriteFile(PathOf(QStringLiteral("fresh.bhd")), QByteArray());
    QProcess child;
    child.setProcessEnvironment(ProgramEnvironment(QString()));
    child.start(Program(), {PathOf(QStringLiteral("fresh.bhd"))});
    ASSERT_TRUE(child.waitForStarted(20000));
    // The lock appears with the window; the signal handler follows at once.
    QElapsedTimer waited;
    waited.start();
    while (QDir(Folder()).entryList({QStringLiteral("recovery-*.lock")}, QDir::Files).isEmpty()
           && waited.elapsed() < 30000 && child.state() == QProcess::Running)
        QTest::qWait(50);
    QTest::qWait(500);
    EXPECT_TRUE(CopiesIn(Folder()).isEmpty());
    ::kill(pid_t(child.processId()), SIGTERM);
    ASSERT_TRUE(child.waitForFinished(20000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 128 + SIGTERM);
    ASSERT_EQ(CopiesIn(Folder()).size(), 1) << child.readAllStandardError().toStdString();
    QFile copyFile(QDir(Folder()).filePath(CopiesIn(Folder()).first()));
    ASSERT_TRUE(copyFile.open(QIODevice::ReadOnly));
    QString path;
    QByteArray bytes;
    ASSERT_TRUE(TRecoveryStore::Decode(copyFile.readAll(), path, bytes));
    EXPECT_EQ(path, PathOf(QStringLiteral("fresh.bhd")));
    EXPECT_TRUE(bytes.contains(QStringLiteral("Γεώτρηση 12").toUtf8()));
    EXPECT_TRUE(ReadFile(PathOf(QStringLiteral("fresh.bhd"))).isEmpty()) << "the document itself was not written";
}

TEST_F(RecoveryTest, AKilledProgramWithNothingToRecoverLeavesNoLockBehind)
{
    QProcessEnvironment env = ProgramEnvironment(QString());
    env.remove(QStringLiteral("STRATAVEL_TEST_EDIT"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(Program(), {});
    ASSERT_TRUE(child.waitForStarted(20000));
    const auto locks = [this] { return QDir(Folder()).entryList({QStringLiteral("recovery-*.lock")}, QDir::Files); };
    const QString childLock = QStringLiteral("recovery-%1.lock").arg(child.processId());
    QElapsedTimer waited;
    waited.start();
    while (!locks().contains(childLock) && waited.elapsed() < 30000 && child.state() == QProcess::Running)
        QTest::qWait(50);
    ASSERT_TRUE(locks().contains(childLock));

    // Alive, its lock stays.
    EXPECT_FALSE(Form->OfferRecovery());
    EXPECT_TRUE(locks().contains(childLock));
    ::kill(pid_t(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished(20000));
    EXPECT_TRUE(locks().contains(childLock)) << "a killed program cannot tidy up";
    EXPECT_FALSE(Form->OfferRecovery());
    EXPECT_TRUE(Dialogs.Messages.isEmpty());
    EXPECT_FALSE(locks().contains(childLock));
}
