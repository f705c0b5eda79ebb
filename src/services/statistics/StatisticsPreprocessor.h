#pragma once

#include <string>
#include <string_view>

#include "core/ControllerAccessLevel.h"
#include "core/IStatisticsPreprocessor.h"
#include "platform/net/UrlRequest.h"

namespace wsp {

class IStatisticsSender;

// The base of the preprocessors: the sender, the block flag and the typed calls, each of which
// comes down to one `send(type, record)`. Here `send` and the operations with their own records
// do nothing and the getters answer "" or 0, so the base stands for a build without analytics.
// The two helpers every record shape needs are shared here: a record as a form post, and the
// filling of an extra record's numbered slots.
class StatisticsPreprocessor : public ControllerAccessLevel, public IStatisticsPreprocessor {
public:
    static constexpr std::string_view LOG_NAME = "StatisticsPreprocessor";
    static constexpr int STR_SLOTS = 15;
    static constexpr int INT_SLOTS = 20;

    explicit StatisticsPreprocessor(IStatisticsSender* sender = nullptr) : _statisticSender(sender) {}

    void loading(const std::string& mode) override;
    void attribution(Value record) override { send("attribution", std::move(record)); }
    void realpurchase(Value record) override { send("realpurchase", std::move(record)); }
    void virtualpurchase(Value record) override { send("virtualpurchase", std::move(record)); }
    void level(Value record) override { send("level", std::move(record)); }
    void boosterusage(Value record) override { send("boosterusage", std::move(record)); }
    void extra(Value record) override;
    std::string getUID() override { return {}; }
    void blockSendStatistics(bool blocked) override { _blocked = blocked; }
    bool blocked() const { return _blocked; }

    // A POST (or GET) of every field of the record as a URL-encoded form, values as text.
    static UrlRequest prepareURLRequest(const Value& data, const std::string& url, const std::string& method = "POST");
    // Every "str1".."str15" absent or false-like becomes "", every "int1".."int20" absent or
    // false-like becomes 0, and a missing "level_segment" becomes "".
    static void addEmptyFieldsInExtraData(Value& record);
    // Empty text, 0, false, null and NaN.
    static bool falseLike(const Value& v);

protected:
    virtual void send(const std::string& /*type*/, Value /*record*/) {}

    IStatisticsSender* _statisticSender;
    bool _blocked = false;
};

} // namespace wsp
