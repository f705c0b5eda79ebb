#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace wsp {

// Checks a store receipt against the application's public key: an RSA key (2048 bits and up) as
// base64 DER SubjectPublicKeyInfo, or the same in PEM, and a base64 RSA-SHA256 signature over the
// receipt's exact bytes. A key that cannot be read makes a verifier that accepts nothing.
class ReceiptVerifier {
public:
    explicit ReceiptVerifier(std::string_view publicKey);
    ~ReceiptVerifier();
    ReceiptVerifier(const ReceiptVerifier&) = delete;
    ReceiptVerifier& operator=(const ReceiptVerifier&) = delete;

    bool hasKey() const { return _key != nullptr; }
    bool verify(std::string_view receipt, std::string_view base64Signature) const;

private:
    struct KeyDeleter {
        void operator()(void* key) const;
    };
    std::unique_ptr<void, KeyDeleter> _key;
};

} // namespace wsp
