// Files that are not documents are refused before anything changes, so a
// later Save cannot overwrite them with an empty document.

#include "ansi_codepage.h"
#include "document_fixture.h"
#include "test_helpers.h"
#include "text_check.h"

namespace {

// A valid one-field document, loaded first in each case so that a refused load can be checked
// against it.
const QByteArray SmallDocument = "\xEF\xBB\xBF[textvalues]\r\nServiceDepartment=\"Διεύθυνση Υδάτων\"\r\n";

// Line is the line a refusal reports, 0 when there is none. Greek is whether the bytes are
// expected to read as Windows-1253.
struct TRefusal {
    const char *What;
    QByteArray Bytes;
    ENotADocument::TReason Reason;
    int Line;
    bool Greek;
};

} // namespace

TEST(NotADocument, RefusedWithReasonAndLineDocumentUntouched)
{
    const TRefusal cases[] = {
        {"time series file", "Version=2\r\nTitle=level\r\n\r\n2008-05-17 08:00,12.5,\r\n",
         ENotADocument::TReason::NoDocumentSection, 0, false},
        {"lookup tables", "[Service]\r\n1=Υπηρεσία\r\n", ENotADocument::TReason::NoDocumentSection, 0, false},
        {"comments only", "; nothing here\r\n", ENotADocument::TReason::NoDocumentSection, 0, false},
        {"binary", QByteArray("[textvalues]\nServiceDepartment=\"a\"\nx") + '\0' + "y", ENotADocument::TReason::BinaryData, 3, false},
        {"Greek code page", "[textvalues]\r\n\r\nServiceDepartment=\"" + StringToAnsi(QStringLiteral("Υδάτων")) + "\"\r\n",
         ENotADocument::TReason::NotUtf8, 3, true},
        {"undefined in the code page", "[textvalues]\rServiceDepartment=\"\xFF\"\r", ENotADocument::TReason::NotUtf8, 2, false},
        {"lone lead byte", "[textvalues]\nServiceDepartment=\"\xCE\"\n", ENotADocument::TReason::NotUtf8, 2, true},
    };
    for (const TRefusal &c : cases) {
        THeadlessDocument doc;
        doc.Store.LoadFromBytes(SmallDocument);
        // A layer added after the load is extra state that a refused load must also keep.
        doc.Store.FGeoLayers.Add(TGeoLayer{12, 1, 1, 1, 1, 1, QStringLiteral("kept")});
        try {
            doc.Store.LoadFromBytes(c.Bytes);
            ADD_FAILURE() << c.What << ": read as a document";
        } catch (const ENotADocument &e) {
            EXPECT_EQ(int(e.Reason()), int(c.Reason)) << c.What;
            EXPECT_EQ(e.Line(), c.Line) << c.What;
            EXPECT_EQ(e.ReadsAsWindows1253(), c.Greek) << c.What;
        }
        EXPECT_EQ(doc.Field("edtServiceDepartment").Text(), QStringLiteral("Διεύθυνση Υδάτων")) << c.What;
        EXPECT_EQ(doc.Store.FGeoLayers.Count(), 1) << c.What;
    }
}

TEST(NotADocument, EmptyFilesStillOpenAsEmptyDocuments)
{
    // No bytes, only the byte-order mark, or only blank lines: these are read as empty documents
    // and clear the old content rather than being refused.
    for (const QByteArray &bytes : {QByteArray(), QByteArray("\xEF\xBB\xBF"), QByteArray("\r\n  \n")}) {
        THeadlessDocument doc;
        doc.Store.LoadFromBytes(SmallDocument);
        EXPECT_NO_THROW(doc.Store.LoadFromBytes(bytes));
        EXPECT_TRUE(doc.Field("edtServiceDepartment").Text().isEmpty());
    }
}

TEST(NotADocument, FileNameInTheMessageAndGreekCodePageOnRequest)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("old.bhd"));
    WriteAll(name, "[textvalues]\r\nServiceDepartment=\"" + StringToAnsi(QStringLiteral("Διεύθυνση Υδάτων")) + "\"\r\n");
    THeadlessDocument doc;
    const QString message = MessageOf<ENotADocument>([&] { doc.Store.LoadFromFile(name); });
    EXPECT_TRUE(message.contains(name) && message.contains(QStringLiteral("line 2"))) << message.toStdString();

    // With the encoding given explicitly, the same file reads correctly.
    doc.Store.LoadFromFile(name, TDocumentEncoding::Windows1253);
    EXPECT_EQ(doc.Field("edtServiceDepartment").Text(), QStringLiteral("Διεύθυνση Υδάτων"));
    // Written back as UTF-8: the Greek text survives, no replacement characters.
    EXPECT_TRUE(doc.Store.SaveToBytes().contains(QStringLiteral("Διεύθυνση Υδάτων").toUtf8()));
}

TEST(Utf8Check, FindsTheFirstMalformedByte)
{
    const struct {
        QByteArray Bytes;
        qsizetype Bad;
    } cases[] = {
        {"plain ascii", -1},
        {"Γειά \xF0\x9F\x98\x80", -1},             // 2- and 4-byte forms
        {"ab\xC0\x80", 2},                          // overlong NUL
        {"a\xE0\x80\xAF", 1},                       // overlong 3-byte
        {"\xED\xA0\x80", 0},                        // surrogate
        {"x\xF4\x90\x80\x80", 1},                   // past U+10FFFF
        {"ok\xE2\x82", 2},                          // cut short at the end
        {"\xCE\xB1\x80", 2},                        // stray continuation byte
    };
    // FirstInvalidUtf8 returns the offset of the first byte of a malformed sequence, or -1 when
    // there is none.
    for (const auto &c : cases)
        EXPECT_EQ(FirstInvalidUtf8(c.Bytes), c.Bad) << c.Bytes.toHex().toStdString();
    EXPECT_EQ(LineAt("a\r\nb\rc\nd", 7), 4);
}
