#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/IBaseData.h"
#include "core/registry/StringKeyMap.h"

namespace wsp {

// Makes models from string keys: a factory per key, one registry per application. Every request
// makes a new model, so two requests for one key give two independent models; the registry keeps
// none. A later registration under a key replaces the earlier one.
class ModelRegistry {
public:
    using Factory = std::function<std::shared_ptr<IBaseData>()>;

    // Key constants: the key in capitals; nothing is registered under RATING_DATA.
    static constexpr char SYSTEM_DATA[] = "system_data";
    static constexpr char GAME_DATA[] = "game_data";
    static constexpr char USER_DATA[] = "user_data";
    static constexpr char SPLIT_DATA[] = "split_data";
    static constexpr char TUTORIAL_DATA[] = "tutorial_data";
    static constexpr char PROTO_BALANCE[] = "proto_balance";
    static constexpr char PROTO_LEVEL_COLLECTION[] = "proto_level_collection";
    static constexpr char PROTO_REWARD_COLLECTION[] = "proto_reward_collection";
    static constexpr char PROTO_BOOSTER_COLLECTION[] = "proto_booster_collection";
    static constexpr char START_PROTO_BOOSTER_COLLECTION[] = "start_proto_booster_collection";
    static constexpr char VIDEO_AD_DATA[] = "video_ad_data";
    static constexpr char RATING_DATA[] = "rating_data";

    explicit ModelRegistry(std::function<void(ModelRegistry&)> platformDefaults = {});

    // Throws std::out_of_range naming the key when nothing is registered under it.
    std::shared_ptr<IBaseData> getModel(std::string_view modelName) const;
    void setModel(std::string modelName, Factory modelClass);
    // Registers T, made with no arguments.
    template <class T>
    void setModel(std::string modelName) {
        setModel(std::move(modelName), []() -> std::shared_ptr<IBaseData> { return std::make_shared<T>(); });
    }

    // The registered keys, in no defined order.
    std::vector<std::string> keys() const {
        std::vector<std::string> result;
        for (const auto& entry : _models) result.push_back(entry.first);
        return result;
    }

private:
    StringKeyMap<Factory> _models;
};

} // namespace wsp
