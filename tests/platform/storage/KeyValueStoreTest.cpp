/*
 * Checks that a key-value store keeps its values on disk between instances opened with the same
 * folder and name. Tests write through one store in an inner scope, let its destructor finish the
 * writing, then open a second store on the same path and read back what arrived. The temporary
 * folder is declared ahead of the stores, so it is removed only after they have let go of it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/files/Files.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/testsupport/Drain.h"

namespace wsp {
namespace {

using testing::TempFolder;

TEST(KeyValueStore, ValuesOfEveryKindSurviveARestart) {
    TempFolder tmp;
    const Value list = Value::array({"a", 2, true});
    const Value obj = Value::object({{"x", 1.5}, {"nested", Value::array({})}});
    {
        KeyValueStore store(tmp.path(), "WPDConfig");
        store.set("userAlreadyGivePermission", true);
        store.set("server_time_offset", 3600000);
        store.set("rewarded_client_version", "1.2.3");
        store.set("exp_packs", list);
        store.set("obj", obj);
        store.set("gone", 1);
        // Set and removed before the flush, so the reload shows that a removal reaches the file
        // too.
        store.remove("gone");
        store.flush();
        // The returned string is the write error; empty means the flush succeeded.
        EXPECT_EQ(store.waitForWrites(), "");
    }
    KeyValueStore again(tmp.path(), "WPDConfig");
    EXPECT_EQ(again.get("userAlreadyGivePermission"), Value(true));
    EXPECT_EQ(again.get("server_time_offset").asNumber(), 3600000);
    EXPECT_EQ(again.get("rewarded_client_version").asString(), "1.2.3");
    EXPECT_EQ(again.get("exp_packs"), list);
    EXPECT_EQ(again.get("obj"), obj);
    EXPECT_FALSE(again.contains("gone"));
    EXPECT_TRUE(again.get("never").isNull());
}

TEST(KeyValueStore, UnflushedValuesAreWrittenAtExitAndStoresAreSeparate) {
    TempFolder tmp;
    {
        KeyValueStore a(tmp.path(), "WPDConfig");
        KeyValueStore b(tmp.path(), "Other");
        // Same key, different values: a file or map shared between names would show as a wrong
        // letter. Nothing is flushed, so only the destructors can have written these.
        a.set("k", "a");
        b.set("k", "b");
    }
    EXPECT_EQ(KeyValueStore(tmp.path(), "WPDConfig").get("k").asString(), "a");
    EXPECT_EQ(KeyValueStore(tmp.path(), "Other").get("k").asString(), "b");
}

TEST(KeyValueStore, ClearEmptiesTheStoreOnDisk) {
    TempFolder tmp;
    {
        KeyValueStore s(tmp.path(), "WPDConfig");
        s.set("k", 1);
        // Puts "k" on disk first; otherwise an empty store at the end would prove nothing about
        // clear.
        s.flush();
        s.clear();
        s.flush();
    }
    EXPECT_TRUE(KeyValueStore(tmp.path(), "WPDConfig").data().empty());
}

TEST(KeyValueStore, UnreadableFileIsSetAsideNotOverwritten) {
    // JSON cut short, valid JSON whose root is an array or a string, and an empty file all count
    // as load errors.
    for (const char* bad : {"{\"k\": tru", "[1,2]", "\"text\"", ""}) {
        TempFolder tmp;
        std::ofstream(tmp / "WPDConfig.json") << bad;
        {
            KeyValueStore s(tmp.path(), "WPDConfig");
            EXPECT_FALSE(s.loadError().empty()) << bad;
            EXPECT_TRUE(s.data().empty());
            // Written when the scope ends, by which time the bad content must already have moved
            // to the ".broken" name.
            s.set("k", 1);
        }
        EXPECT_EQ(Files::readText(tmp / "WPDConfig.json.broken"), bad);
        EXPECT_EQ(KeyValueStore(tmp.path(), "WPDConfig").get("k").asInt(), 1);
    }
}

TEST(KeyValueStore, CallablesAreRefused) {
    TempFolder tmp;
    KeyValueStore s(tmp.path(), "WPDConfig");
    EXPECT_FALSE(s.set("f", Value(Value::Callable([](const Value::Array&) { return Value(); }))));
    // A callable inside an array is refused too, so the check has to look into containers.
    EXPECT_FALSE(s.set("nested", Value::array({Value(Value::Callable([](const Value::Array&) { return Value(); }))})));
    EXPECT_FALSE(s.contains("f"));
}

TEST(KeyValueStore, FailedWriteIsReported) {
    TempFolder tmp;
    std::ofstream(tmp / "blocker") << "a file where the folder should be";
    KeyValueStore s(tmp / "blocker", "WPDConfig");
    s.set("k", 1);
    s.flush();
    EXPECT_NE(s.waitForWrites(), "");
}

// A flush the disk refused is not the last word: the values are written again at the end, once
// the file can be replaced.
TEST(KeyValueStore, AFlushThatFailedIsWrittenAgainAtTheEnd) {
    TempFolder tmp;
    {
        KeyValueStore store(tmp.path(), "WPDConfig");
        // A folder with content where the file goes: every rename over it fails.
        std::filesystem::create_directories(tmp / "WPDConfig.json" / "blocker");
        store.set("statistics_uid", "1234567890123456");
        store.flush();
        EXPECT_NE(store.waitForWrites(), "");
        // Must come before the scope ends: the destructor's write is the one expected to succeed.
        std::filesystem::remove_all(tmp / "WPDConfig.json");
    }
    KeyValueStore again(tmp.path(), "WPDConfig");
    EXPECT_EQ(again.get("statistics_uid").asString(), "1234567890123456");
}

} // namespace
} // namespace wsp
