// The main window's recovery copies: written every interval while the
// document has unsaved changes, removed when the changes are saved or
// dropped, offered at the next start when the program that wrote them is gone.

#include "frm_main_form.h"

#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>
#include <QTimer>

#include "recovery_store.h"

void TFrmMainForm::SaveRecoveryCopy()
{
    if (!FModified || !FRecovery || !FRecovery->Enabled())
        return;
    try {
        FRecovery->Write(SaveDialog.FileName, FDocument.SaveToBytes());
    } catch (const std::exception &) {
        // A numeric field holding letters, a full disk: the copy before this
        // one stays, and the next interval tries again.
    }
}

bool TFrmMainForm::OfferRecovery()
{
    QList<TRecoveryCopy> copies = FRecovery->Orphans();
    for (TRecoveryCopy &copy : copies) {
        const QString document =
            copy.DocumentPath.isEmpty() ? QStringLiteral("(νέο έγγραφο χωρίς όνομα)") : copy.DocumentPath;
        const QString question = QStringLiteral("Βρέθηκε μη αποθηκευμένη εργασία από %1 στο έγγραφο: %2. "
                                                "Επαναφορά της εργασίας ή απόρριψη;")
                                     .arg(QLocale().toString(copy.Written, QLocale::ShortFormat), document);
        switch (Dialogs().Message(question, TMessageIcon::Question, TMessageButtons::RestoreDiscard)) {
        case TAnswer::Yes: {
            if (FModified && !QuerySaveChanges())
                return false;
            {
                ++FApplying;
                const auto restore = qScopeGuard([this] { --FApplying; });
                FDocument.LoadFromBytes(copy.Bytes);
            }
            SaveDialog.FileName = copy.DocumentPath;
            ActivatePage(0);
            RebaseHistory();
            // The work is unsaved until the user saves it; it is this
            // program's copy from now on.
            SetModified(true);
            SaveRecoveryCopy();
            TRecoveryStore::Discard(copy);
            return true;
        }
        case TAnswer::No:
            TRecoveryStore::Discard(copy);
            break;
        default:
            // Neither: it is offered again at the next start.
            break;
        }
    }
    return false;
}
