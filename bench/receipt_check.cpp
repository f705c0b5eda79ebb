// The check of one store receipt against the application's key, as every grant makes it.
// Goal: well under 1 ms a receipt.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <string>
#include <vector>

#include "platform/store/ReceiptVerifier.h"

namespace {

std::string base64(const unsigned char* data, std::size_t size) {
    std::string out(4 * ((size + 2) / 3) + 1, '\0');
    out.resize(static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(size))));
    return out;
}

struct Signed {
    Signed() {
        EVP_PKEY* key = EVP_RSA_gen(2048);
        unsigned char* der = nullptr;
        const int size = i2d_PUBKEY(key, &der);
        publicKey = base64(der, static_cast<std::size_t>(size));
        OPENSSL_free(der);
        receipt = R"({"orderId":"LOCAL.0123456789abcdef.1","productId":"wispendale.cash.small","purchaseToken":"0123456789abcdef0123456789abcdef","purchaseTime":1767070000000})";
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        std::size_t length = 0;
        EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, key);
        EVP_DigestSign(ctx, nullptr, &length, reinterpret_cast<const unsigned char*>(receipt.data()), receipt.size());
        std::vector<unsigned char> raw(length);
        EVP_DigestSign(ctx, raw.data(), &length, reinterpret_cast<const unsigned char*>(receipt.data()), receipt.size());
        EVP_MD_CTX_free(ctx);
        EVP_PKEY_free(key);
        signature = base64(raw.data(), length);
    }
    std::string publicKey, receipt, signature;
};

void BM_ReceiptCheck(benchmark::State& state) {
    static const Signed s;
    const wsp::ReceiptVerifier verifier(s.publicKey);
    for (auto _ : state) benchmark::DoNotOptimize(verifier.verify(s.receipt, s.signature));
    if (!verifier.verify(s.receipt, s.signature)) state.SkipWithError("the receipt does not verify");
}
BENCHMARK(BM_ReceiptCheck)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
