/*
 * Reads an RSA public key once, in the constructor, and then checks signatures over receipt texts
 * with OpenSSL. readKey() takes PEM or bare base64 and gives null for a key it refuses; verify()
 * answers false without a key, so a bad key shows as refusals. decodeBase64() serves both the bare
 * key and the signatures.
 */
#include "platform/store/ReceiptVerifier.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cctype>
#include <optional>
#include <vector>

namespace wsp {
namespace {

// Strict base64: whitespace between groups is skipped, anything else off the alphabet refuses.
std::optional<std::vector<unsigned char>> decodeBase64(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '/' && c != '=') return std::nullopt;
        clean.push_back(c);
    }
    if (clean.empty() || clean.size() % 4 != 0) return std::nullopt;
    // Padding may fill no more than the last two places and nothing may follow it: "TWE=" passes,
    // "TW=E" and "T===" do not.
    const std::size_t eq = clean.find('=');
    if (eq != std::string::npos && (eq < clean.size() - 2 || clean.find_first_not_of('=', eq) != std::string::npos)) {
        return std::nullopt;
    }
    std::vector<unsigned char> out(clean.size() / 4 * 3);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts padding as zero bytes, so "TWE=" yields 3. Taking one off for each
    // '=' leaves the 2 real bytes, "Ma".
    std::size_t size = static_cast<std::size_t>(n);
    if (clean.size() >= 1 && clean[clean.size() - 1] == '=') --size;
    if (clean.size() >= 2 && clean[clean.size() - 2] == '=') --size;
    out.resize(size);
    return out;
}

EVP_PKEY* readKey(std::string_view text) {
    EVP_PKEY* key = nullptr;
    if (text.find("-----BEGIN") != std::string_view::npos) {
        BIO* bio = BIO_new_mem_buf(text.data(), static_cast<int>(text.size()));
        if (bio == nullptr) return nullptr;
        key = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
        BIO_free(bio);
    } else if (auto der = decodeBase64(text)) {
        // d2i_PUBKEY advances the pointer it is given, so it gets a separate one.
        const unsigned char* p = der->data();
        key = d2i_PUBKEY(nullptr, &p, static_cast<long>(der->size()));
    }
    // Other key types and RSA keys under 2048 bits are freed and turned into null. A key that is
    // returned belongs to the caller.
    if (key != nullptr && (EVP_PKEY_base_id(key) != EVP_PKEY_RSA || EVP_PKEY_bits(key) < 2048)) {
        EVP_PKEY_free(key);
        key = nullptr;
    }
    return key;
}

} // namespace

void ReceiptVerifier::KeyDeleter::operator()(void* key) const { EVP_PKEY_free(static_cast<EVP_PKEY*>(key)); }

ReceiptVerifier::ReceiptVerifier(std::string_view publicKey) : _key(readKey(publicKey)) {}

ReceiptVerifier::~ReceiptVerifier() = default;

bool ReceiptVerifier::verify(std::string_view receipt, std::string_view base64Signature) const {
    if (!_key || receipt.empty()) return false;
    const auto signature = decodeBase64(base64Signature);
    if (!signature) return false;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    if (ctx == nullptr) return false;
    // Success is exactly 1. EVP_DigestVerify can also return a negative value on failure, which
    // would count as true without the comparison.
    bool ok = EVP_DigestVerifyInit(ctx, nullptr, EVP_sha256(), nullptr, static_cast<EVP_PKEY*>(_key.get())) == 1 &&
              EVP_DigestVerify(ctx, signature->data(), signature->size(),
                               reinterpret_cast<const unsigned char*>(receipt.data()), receipt.size()) == 1;
    EVP_MD_CTX_free(ctx);
    return ok;
}

} // namespace wsp
