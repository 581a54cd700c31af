// The promotion descriptor as a server may send it: any text up to the download's limit.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/rewards/Kel_ConfigJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > game::Kel_ConfigJson::kMaxBodyBytes) return -1;  // the download stops there
    const std::string body(reinterpret_cast<const char*>(data), size);
    auto descriptor = game::Kel_ConfigJson::ParseResponse(body);
    if (!descriptor && descriptor.error().empty()) __builtin_trap();  // a refusal always says why
    return 0;
}
