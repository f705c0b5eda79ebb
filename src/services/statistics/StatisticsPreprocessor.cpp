/*
 * Completes the loading and extra records and turns any record into a form request. Both records
 * get the session key here and then go to the virtual send, so a derived class decides where they
 * end up. An extra record has its gaps filled before it is sent.
 */
#include "services/statistics/StatisticsPreprocessor.h"

#include <cmath>

#include "services/statistics/SQLLitePreprocessorStatisticsSender.h"

namespace wsp {

void StatisticsPreprocessor::loading(const std::string& mode) {
    send("loading", Value::object({{"mode", mode}, {"session_key", sessionKey()}}));
}

void StatisticsPreprocessor::extra(Value record) {
    // A record that is not an object is replaced by an empty one, so the event is still sent, with
    // default values only.
    if (!record.isObject()) record = Value::object();
    record.set("session_key", sessionKey());
    if (!record.contains("level_key")) record.set("level_key", "");
    addEmptyFieldsInExtraData(record);
    send("extra", std::move(record));
}

bool StatisticsPreprocessor::falseLike(const Value& v) {
    switch (v.type()) {
    case Value::Type::Null: return true;
    case Value::Type::Bool: return !v.asBool();
    case Value::Type::Number: return v.asNumber() == 0 || std::isnan(v.asNumber());
    case Value::Type::String: return v.asString().empty();
    default: return false;
    }
}

void StatisticsPreprocessor::addEmptyFieldsInExtraData(Value& record) {
    if (!record.isObject()) record = Value::object();
    for (int i = 1; i <= STR_SLOTS; ++i) {
        const std::string name = "str" + std::to_string(i);
        // The test covers more than absence: a 0 in "str3" also becomes "", and an empty text in
        // "int3" becomes 0.
        if (falseLike(record[name])) record.set(name, "");
    }
    for (int i = 1; i <= INT_SLOTS; ++i) {
        const std::string name = "int" + std::to_string(i);
        if (falseLike(record[name])) record.set(name, 0);
    }
    if (!record.contains("level_segment")) record.set("level_segment", "");
}

UrlRequest StatisticsPreprocessor::prepareURLRequest(const Value& data, const std::string& url, const std::string& method) {
    UrlRequest request;
    request.url = url;
    // The comparison is exact, so "get" in lower case is posted.
    request.method = method == "GET" ? UrlRequest::Method::Get : UrlRequest::Method::Post;
    request.form = SQLLitePreprocessorStatisticsSender::formOf(data);
    return request;
}

} // namespace wsp
