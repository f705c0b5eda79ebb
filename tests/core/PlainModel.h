#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/SplitData.h"
#include "core/model/SerializableData.h"
#include "core/registry/ModelRegistry.h"
#include "platform/core/Value.h"

namespace wsp::test {

// A model for tests that do not care what a section holds: it keeps whatever plain object it is
// given, key by key, and writes it back unchanged. `key` is the registry key it was made for.
class PlainModel : public SerializableData {
public:
    explicit PlainModel(std::string key = {}) : _key(std::move(key)) {}

    void readExternal(const Value& source) override {
        if (!source.isObject()) return;
        for (const auto& [name, value] : source.asObject()) _data.set(name, value);
    }
    void updateExternal(const Value& source) override { readExternal(source); }
    Value& writeExternal(Value& target) const override {
        Value::Object& object = target.objectRef();
        for (const auto& [name, value] : _data.asObject()) object.set(name, value);
        return target;
    }
    std::string_view fullClassName() const override { return "wsp::test::PlainModel"; }

    const std::string& key() const { return _key; }
    const Value& data() const { return _data; }

private:
    std::string _key;
    Value _data = Value::object();
};

// Registers a plain model under every key the root model reads that `registry` does not have
// yet (and the split group's own type under "split_data"), so a test registers only the models
// it looks at.
inline void fillRootModels(ModelRegistry& registry) {
    const std::vector<std::string> known = registry.keys();
    auto missing = [&known](const char* key) { return std::find(known.begin(), known.end(), key) == known.end(); };
    for (const char* key : {"game_data", "user_data", "proto_balance", "tutorial_data", "video_ad_data",
                            "rating_data", "bank_data", "segmentation_data"}) {
        if (missing(key)) registry.setModel(key, [key]() -> std::shared_ptr<IBaseData> { return std::make_shared<PlainModel>(key); });
    }
    if (missing("split_data")) registry.setModel<SplitData>("split_data");
}

// A registry of plain models only.
inline ModelRegistry plainRootModels() {
    ModelRegistry registry;
    fillRootModels(registry);
    return registry;
}

} // namespace wsp::test
