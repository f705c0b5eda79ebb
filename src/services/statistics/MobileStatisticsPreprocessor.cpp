/*
 * Builds the desktop preprocessor without a sender, makes the SQLite-backed send queue on the same
 * statistics address and attaches it once it exists. The destructor detaches it first, because the
 * member is destroyed before the base class.
 */
#include "services/statistics/MobileStatisticsPreprocessor.h"

namespace wsp {

MobileStatisticsPreprocessor::MobileStatisticsPreprocessor(std::string statisticsURL, std::string appID, bool isTest,
                                                           std::string version, Services services,
                                                           SQLLitePreprocessorStatisticsSender::Services sender)
    : DesktopStatisticPreprocessor(statisticsURL, std::move(appID), isTest, std::move(version), nullptr,
                                   std::move(services)),
      _sender(std::make_unique<SQLLitePreprocessorStatisticsSender>(statisticsURL, std::move(sender))) {
    attachSender(_sender.get());
}

MobileStatisticsPreprocessor::~MobileStatisticsPreprocessor() { attachSender(nullptr); }

} // namespace wsp
