// The bhd document reader, on a headless document (the fields of the
// catalogue without widgets, as the command-line tool uses them).
//
// Oracles: a refused file raises one of the reading errors and is no
// programming error; a file that reads writes; what is written reads back;
// and writes again to identical bytes.

#include <cstdint>
#include <memory>

#include "document_store.h"
#include "errors.h"
#include "fuzz_common.h"
#include "headless_fields.h"

namespace {

struct THeadlessDocument {
    THeadlessFieldSet Fields;
    TDocumentStore Store;
    THeadlessDocument() { Store.FDataComponents = Fields.Fields(); }
};

// False when the document refuses the bytes.
bool Load(THeadlessDocument &doc, const QByteArray &bytes, const char *stage)
{
    try {
        doc.Store.LoadFromBytes(bytes);
        return true;
    } catch (const EAssertionFailed &e) {
        fuzz::Fail(__FILE__, __LINE__, stage, QStringLiteral("assertion: ") + e.message());
    } catch (const EError &) {
        return false;
    }
}

QByteArray Save(const THeadlessDocument &doc, const QByteArray &input, const char *stage)
{
    try {
        return doc.Store.SaveToBytes();
    } catch (const EError &e) {
        fuzz::Fail(__FILE__, __LINE__, stage, e.message() + QStringLiteral("\ninput:\n") + fuzz::Show(input));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::PinFormatSettings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 64 * 1024)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    // Reading empties the document first, so the two documents serve every
    // input (a refused input leaves them as they were, and is not written).
    static THeadlessDocument first;
    static THeadlessDocument second;
    if (!Load(first, input, "reading the input"))
        return 0;
    const QByteArray written = Save(first, input, "writing what was read");

    try {
        second.Store.LoadFromBytes(written);
    } catch (const EError &e) {
        fuzz::Fail(__FILE__, __LINE__, "the written document does not read back",
                   e.message() + QStringLiteral("\nwritten:\n") + fuzz::Show(written));
    }
    const QByteArray rewritten = Save(second, written, "writing what was read back");
    FUZZ_CHECK(rewritten == written, QStringLiteral("first write:\n") + fuzz::Show(written) +
                                         QStringLiteral("\nsecond write:\n") + fuzz::Show(rewritten));
    return 0;
}
