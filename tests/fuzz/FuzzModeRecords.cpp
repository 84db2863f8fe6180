// The modes progress reader: any bytes decode to a whole record or to nothing with a reason, and a
// decoded record encodes to text that decodes to the same record.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "modes/ModeProgress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string why;
    auto records = cw::modes::ModeRecords::decode(text, &why);
    if (!records) {
        if (why.empty()) std::abort();
        return 0;
    }
    auto again = cw::modes::ModeRecords::decode(records->encode());
    if (!again || !(*again == *records)) std::abort();
    return 0;
}
