#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "services/statistics/DesktopStatisticPreprocessor.h"
#include "services/statistics/SQLLitePreprocessorStatisticsSender.h"

namespace wsp {

// The preprocessor of the launcher: the desktop preprocessor over the persistent send queue,
// which it makes at its own construction on the statistics base address (an empty address
// stores the records and posts none).
class MobileStatisticsPreprocessor : public DesktopStatisticPreprocessor {
public:
    static constexpr std::string_view LOG_NAME = "MobileStatisticsPreprocessor";

    MobileStatisticsPreprocessor(std::string statisticsURL, std::string appID, bool isTest, std::string version,
                                 Services services, SQLLitePreprocessorStatisticsSender::Services sender);
    ~MobileStatisticsPreprocessor() override;

    SQLLitePreprocessorStatisticsSender& sender() { return *_sender; }
    std::string_view logName() const { return LOG_NAME; }

private:
    std::unique_ptr<SQLLitePreprocessorStatisticsSender> _sender;
};

} // namespace wsp
