// The preference store's text: whatever it holds, reading it must not fault, and what was
// read must come back unchanged after a write and a second read.
#include "engine/preferences.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessera;
    const PreferenceText read = parsePreferences({reinterpret_cast<const char*>(data), size});
    if (!read.recognised) return 0;
    const PreferenceText again = parsePreferences(preferenceText(read.ints, read.strings));
    if (!again.recognised || !again.badLines.empty() || again.ints != read.ints || again.strings != read.strings)
        std::abort();
    return 0;
}
