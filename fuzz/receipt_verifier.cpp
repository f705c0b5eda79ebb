// Any bytes as a billing key, a receipt and its signature (separated by the first two line
// breaks): the verifier reads the key or refuses it and answers yes or no, never crashing; an
// empty receipt or a key it could not read is never accepted.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/store/ReceiptVerifier.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t a = input.find('\n');
    const std::size_t b = a == std::string_view::npos ? a : input.find('\n', a + 1);
    const std::string_view key = input.substr(0, a);
    const std::string_view receipt = a == std::string_view::npos ? std::string_view() : input.substr(a + 1, b - a - 1);
    const std::string_view signature = b == std::string_view::npos ? std::string_view() : input.substr(b + 1);
    const wsp::ReceiptVerifier verifier(key);
    const bool accepted = verifier.verify(receipt, signature);
    if (accepted && (!verifier.hasKey() || receipt.empty())) __builtin_trap();
    return 0;
}
