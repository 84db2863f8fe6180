// libFuzzer target: the resume file as the play scene reads it. Anything decodes or is refused with a
// reason, and what decodes writes back to the same text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "play/ResumeRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto book = cw::play::ResumeBook::decode(text, &error);
    if (!book) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (book->entries().size() > cw::play::ResumeBook::kMaxEntries) std::abort();
    const std::string again = book->encode();
    const auto back = cw::play::ResumeBook::decode(again);
    if (!back || !(*back == *book)) std::abort();
    return 0;
}
