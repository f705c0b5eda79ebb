#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace wsp {

// One HTTP request: GET, or POST of a URL-encoded form whose variables keep their order.
// timeoutSeconds bounds the whole request (0: no bound of its own; the callers keep their own
// time-outs as delayed calls). maxBytes bounds the answer's body (0: the loader's default cap): a longer answer, or
// one that announces a longer length, is abandoned before it fills the memory.
struct UrlRequest {
    enum class Method { Get, Post };
    using Form = std::vector<std::pair<std::string, std::string>>;

    std::string url;
    Method method = Method::Get;
    Form form;
    double timeoutSeconds = 0;
    std::size_t maxBytes = 0;

    static UrlRequest get(std::string url, double timeoutSeconds = 0, std::size_t maxBytes = 0) {
        return UrlRequest{std::move(url), Method::Get, {}, timeoutSeconds, maxBytes};
    }
    static UrlRequest post(std::string url, Form form, double timeoutSeconds = 0) {
        return UrlRequest{std::move(url), Method::Post, std::move(form), timeoutSeconds, 0};
    }

    // "a=1&b=x%20y": every byte but letters, digits and "-._~" percent-encoded.
    static std::string encodeForm(const Form& form);
};

} // namespace wsp
