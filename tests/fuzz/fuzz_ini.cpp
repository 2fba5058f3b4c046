// The INI store: any file text parses, and writing what was read is stable: reading back
// Serialize(Parse(x)) keeps every key and what each reads as, and serializing that again
// gives the same text. A value written and read back is the value written, also after the
// file has been written and read.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "FuzzCheck.h"
#include "base/TextConvert.h"
#include "settings/IniProfileStore.h"

namespace {

std::unique_ptr<CIniProfileStore> Parsed(std::string_view text)
{
    auto store =
        std::make_unique<CIniProfileStore>("/nonexistent/tallyplot-fuzz.conf", CIniProfileStore::Mode::ReadOnly);
    store->Parse(text);
    return store;
}

void CheckSameKeys(CIniProfileStore& a, CIniProfileStore& b)
{
    FuzzCheck(a.Keys() == b.Keys(), "reading back keeps every key, in order");
    for (const auto& [section, key] : a.Keys()) {
        FuzzCheck(a.GetString(section, key, "\x01") == b.GetString(section, key, "\x01"), "a key reads the same text");
        FuzzCheck(a.GetInt(section, key, -7) == b.GetInt(section, key, -7), "a key reads the same number");
    }
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider fdp(data, size);
    // Names and values are UTF-8 by the store's contract: malformed bytes are given as the
    // converters would repair them.
    auto utf8 = [](const std::string& bytes) { return Utf16ToUtf8(Utf8ToUtf16(bytes)); };
    const std::string section = utf8(fdp.ConsumeRandomLengthString(12));
    const std::string key = utf8(fdp.ConsumeRandomLengthString(12));
    const std::string value = fdp.ConsumeRandomLengthString(40);
    const std::string file = fdp.ConsumeRemainingBytesAsString();

    const auto read = Parsed(file);
    const std::string written = read->Serialize();
    const auto again = Parsed(written);
    CheckSameKeys(*read, *again);
    FuzzCheck(again->Serialize() == written, "serializing what was read back gives the same text");

    // A value written reads back as written (in its UTF-8 form), before and after a save.
    const std::string expected = Utf16ToUtf8(Utf8ToUtf16(value));
    read->WriteString(section, key, value);
    FuzzCheck(read->GetString(section, key, "") == expected, "a written value reads back");
    const auto saved = Parsed(read->Serialize());
    FuzzCheck(saved->GetString(section, key, "") == expected, "a written value reads back from the file");
    CheckSameKeys(*read, *saved);
    return 0;
}
