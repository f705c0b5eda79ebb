#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {
namespace {

TEST(Value, JsonRoundTripKeepsKeyOrderAndIntegers) {
    const std::string text = R"({"zeta":1,"alpha":[true,null,2.5,"x"],"mid":{"b":-3,"a":1700000000123}})";
    const Value v = Value::parseJson(text);
    EXPECT_EQ(v.toJson(), text);
    EXPECT_EQ(v["alpha"][2].asNumber(), 2.5);
    EXPECT_EQ(v["mid"]["a"].asNumber(), 1700000000123.0);
}

TEST(Value, ReadersNeverThrowOnWrongTypes) {
    const Value v = Value::parseJson(R"({"n":5,"s":"text","a":[1]})");
    EXPECT_TRUE(v["missing"]["deeper"][3].isNull());
    EXPECT_EQ(v["s"].asNumber(7), 7);
    EXPECT_EQ(v["n"].asString(), "");
    EXPECT_EQ(v["a"][1].asInt(-1), -1);
    EXPECT_EQ(v["a"][-1].asInt(-1), -1);
    EXPECT_EQ(Value(1e300).asInt(4), 4);
    EXPECT_TRUE(v["n"].asArray().empty());
}

TEST(Value, MalformedOrHostileJsonIsAnError) {
    EXPECT_THROW(Value::parseJson("{\"a\":"), std::runtime_error);
    EXPECT_THROW(Value::parseJson(std::string(100000, '[') + std::string(100000, ']')), std::runtime_error);
}

TEST(Value, CopiesAreDeepAndSetReplacesInPlace) {
    Value a = Value::object({{"list", Value::array({1, 2})}, {"k", "v"}});
    Value b = a;
    b.objectRef()["list"].push(3);
    EXPECT_EQ(a["list"].size(), 2u);
    EXPECT_EQ(b["list"].size(), 3u);
    b.set("list", 0);
    EXPECT_EQ(b.toJson(), R"({"list":0,"k":"v"})");
    EXPECT_EQ(a, Value::parseJson(R"({"k":"v","list":[1,2]})")); // key order does not matter
}

// Objects past the size where keys are hashed behave as small ones: the order of first setting,
// a repeated key replaced in place, lookups and removals that stay right as keys move.
TEST(Value, LargeObjectsKeepTheirOrderAndFindEveryKey) {
    for (int count : {3, static_cast<int>(ValueObject::INDEX_FROM), 5000}) {
        SCOPED_TRACE(count);
        std::string text = "{";
        for (int i = count - 1; i >= 0; --i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        text += "\"k0\":-1}"; // a repeated key: its value is replaced where it first stood
        Value v = Value::parseJson(text);
        ASSERT_EQ(v.size(), static_cast<std::size_t>(count));
        EXPECT_EQ(v["k0"].asNumber(), -1);
        EXPECT_EQ(v.asObject().begin()->first, "k" + std::to_string(count - 1));
        for (int i = 1; i < count; ++i) ASSERT_EQ(v["k" + std::to_string(i)].asNumber(), i);
        EXPECT_FALSE(v.contains("k" + std::to_string(count)));

        Value::Object& o = v.objectRef();
        ASSERT_TRUE(o.erase("k" + std::to_string(count - 1)));
        EXPECT_FALSE(o.erase("missing"));
        for (int i = 1; i < count - 1; ++i) ASSERT_EQ(v["k" + std::to_string(i)].asNumber(), i) << "after erase";
        o["new"] = 7;
        EXPECT_EQ(v["new"].asNumber(), 7);
        EXPECT_EQ((o.end() - 1)->first, "new");
        const Value copy = v;
        EXPECT_EQ(copy, v);
        EXPECT_EQ(Value::parseJson(v.toJson()).toJson(), v.toJson());

        // Truncated below the index's threshold or not, the kept keys are found and the dropped
        // ones are not, also once set again.
        const std::size_t kept = o.size() / 2;
        const std::string firstDropped = (o.begin() + static_cast<std::ptrdiff_t>(kept))->first;
        o.truncate(kept);
        ASSERT_EQ(o.size(), kept);
        EXPECT_FALSE(o.contains(firstDropped));
        EXPECT_FALSE(o.contains("new"));
        for (const auto& [key, value] : o) ASSERT_EQ(o.find(key), &value);
        o.set(firstDropped, 1);
        EXPECT_EQ((o.end() - 1)->first, firstDropped);
        o.truncate(o.size() + 5);
        EXPECT_EQ(o.size(), kept + 1);
    }
}

TEST(Value, CallableRunsWithArguments) {
    Value f = Value::Callable([](const Value::Array& args) { return Value(args[0].asNumber() * 2); });
    EXPECT_EQ(f.call({21}).asNumber(), 42);
    EXPECT_TRUE(Value(3).call().isNull());
    EXPECT_EQ(Value::object({{"f", f}}).toJson(), R"({"f":null})");
}

TEST(EventDispatcher, ListenersAddedOrRemovedDuringDispatch) {
    EventDispatcher d;
    std::string calls;
    ListenerId second = 0;
    d.addEventListener("e", [&](const Event&) {
        calls += "1";
        d.removeEventListener("e", second);                                   // not called now
        d.addEventListener("e", [&](const Event&) { calls += "3"; });       // first heard next time
    });
    second = d.addEventListener("e", [&](const Event&) { calls += "2"; });
    d.dispatchEventWith("e");
    EXPECT_EQ(calls, "1");
    calls.clear();
    d.dispatchEventWith("e");
    EXPECT_EQ(calls, "13");
    EXPECT_FALSE(d.hasEventListener("e", second));
    EXPECT_TRUE(d.hasEventListener("e"));
    d.removeEventListeners();
    EXPECT_FALSE(d.hasEventListener("e"));
}

TEST(EventDispatcher, PayloadAndImmediateStop) {
    EventDispatcher d;
    int heard = 0;
    d.addEventListener("show", [&](const Event& e) {
        EXPECT_EQ(e.data()["name"].asString(), "component_settings");
        EXPECT_EQ(e.target(), &d);
        ++heard;
        e.stopImmediatePropagation();
    });
    d.addEventListener("show", [&](const Event&) { ++heard; });
    d.dispatchEventWith("show", false, Value::object({{"name", "component_settings"}}));
    EXPECT_EQ(heard, 1);
}

TEST(EventDispatcher, AListenerRemovingEverythingAndAddingManyRunsToItsEndIntact) {
    EventDispatcher d;
    std::vector<std::string> heard;
    const std::string tag(40, 'x'); // a capture that lives on the heap
    d.addEventListener("e", [&, tag](const Event& e) {
        d.removeEventListeners();
        // Many additions during the dispatch; a nested dispatch is a next event and hears them.
        for (int i = 0; i < 300; ++i) d.addEventListener("e", [&](const Event&) { heard.push_back("late"); });
        if (e.data().isNull()) d.dispatchEventWith("e", false, Value(1));
        heard.push_back(tag.substr(0, 2)); // the removed listener's captures are still there
    });
    d.addEventListener("e", [&](const Event&) { heard.push_back("removed"); });
    d.dispatchEventWith("e");
    ASSERT_EQ(heard.size(), 301u);
    EXPECT_EQ(heard.back(), "xx");
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "removed"), 0);
    heard.clear();
    d.dispatchEventWith("e", false, Value(1));
    EXPECT_EQ(heard.size(), 300u);
    // A type emptied and listened to again.
    d.removeEventListeners("e");
    EXPECT_FALSE(d.hasEventListener("e"));
    d.addEventListener("e", [&](const Event&) { heard.push_back("again"); });
    heard.clear();
    d.dispatchEventWith("e");
    EXPECT_EQ(heard, (std::vector<std::string>{"again"}));
}

// A lent type and payload reach the listeners as in an ordinary dispatch and come back with their
// storage, also when a listener throws.
TEST(EventDispatcher, ALentEventIsHeardLikeAnyAndItsTypeAndDataComeBack) {
    EventDispatcher d;
    std::vector<std::string> heard;
    const std::string longType = "startBoostersCompleteAndMore";
    d.addEventListener(longType, [&](const Event& e) {
        heard.push_back(e.type() + ":" + e.data()["n"].toJson());
        if (e.data()["n"].asInt() == 2) throw std::runtime_error("listener failed");
    });
    std::string type = longType;
    Value data = Value::object({{"n", 1}});
    const char* storage = type.data();
    d.dispatchLentEvent(type, false, data);
    EXPECT_EQ(type, longType);
    EXPECT_EQ(type.data(), storage) << "the same buffer, not a copy";
    EXPECT_EQ(data, Value::object({{"n", 1}}));
    data.objectRef()["n"] = 2;
    EXPECT_THROW(d.dispatchLentEvent(type, false, data), std::runtime_error);
    EXPECT_EQ(type, longType);
    EXPECT_EQ(data["n"].asInt(), 2);
    EXPECT_EQ(heard, (std::vector<std::string>{longType + ":1", longType + ":2"}));
}

} // namespace
} // namespace wsp
