/*
 * Archives are written with libzip into a temporary folder, unpacked by the extractor, and judged
 * by the event it sends and by what is on disk afterwards. The fixture's listeners store the event
 * in outcome and data, and extract() pumps the queue until one of them has run, so each test reads
 * as if the work were synchronous. Refusals are checked twice: by their error code and by the
 * absence of the target folder. The name check and the checksum are also tested directly, without
 * an archive.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/files/Files.h"
#include "platform/testsupport/Drain.h"
#include "platform/zip/Crc32.h"
#include "platform/zip/ZipExtractor.h"

namespace wsp {
namespace {

namespace fs = std::filesystem;
using testing::drainUntil;
using testing::TempFolder;

// A name ending in a slash makes a folder entry, whose content is ignored. For a symlink the
// content is the link's target. The name must not be empty, because makeZip looks at its last
// character.
struct Entry {
    std::string name;
    std::string content;
    bool symlink = false;
};

// Builds a zip with libzip exactly as listed, names unchecked, as a hostile archive would be.
void makeZip(const fs::path& file, const std::vector<Entry>& entries) {
    int err = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    for (const Entry& e : entries) {
        if (e.name.back() == '/') {
            ASSERT_GE(zip_dir_add(z, e.name.c_str(), ZIP_FL_ENC_RAW), 0);
            continue;
        }
        zip_source_t* src = nullptr;
        // An empty file gets a null buffer of length zero, which libzip accepts; malloc(0) may
        // return null or not, so that path is avoided.
        if (e.content.empty()) {
            src = zip_source_buffer(z, nullptr, 0, 0);
        } else {
            // libzip reads the buffer as late as zip_close and, because of the last argument 1
            // below, releases it with free(). The copy therefore has to come from malloc.
            char* copy = static_cast<char*>(std::malloc(e.content.size()));
            std::memcpy(copy, e.content.data(), e.content.size());
            src = zip_source_buffer(z, copy, e.content.size(), 1);
        }
        const zip_int64_t idx = zip_file_add(z, e.name.c_str(), src, ZIP_FL_ENC_RAW | ZIP_FL_OVERWRITE);
        ASSERT_GE(idx, 0) << e.name;
        if (e.symlink) {
            // The upper 16 bits of the attributes hold the Unix mode: S_IFLNK | 0777 is 0xA1FF,
            // stored as 0xA1FF0000. Without it the entry would be an ordinary file.
            zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(idx), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
        }
    }
    ASSERT_EQ(zip_close(z), 0);
}

class ZipTest : public ::testing::Test {
protected:
    TempFolder tmp;
    // The extractor keeps to this queue, so the queue is declared first and destroyed last.
    MainThreadQueue queue;
    ZipExtractor extractor{queue};
    std::string outcome;
    Value data;

    void SetUp() override {
        extractor.addEventListener(ZipExtractor::COMPLETE, [this](const Event& e) {
            outcome = "complete";
            data = e.data();
        });
        extractor.addEventListener(ZipExtractor::ERROR, [this](const Event& e) {
            outcome = "error";
            data = e.data();
        });
    }
    void extract(const fs::path& zip, const fs::path& target, ZipLimits limits = {}) {
        // An empty outcome means no event yet. Without the clear, a second call in one test would
        // return at once with the previous result.
        outcome.clear();
        extractor.extractAsync(zip, target, limits);
        ASSERT_TRUE(drainUntil(queue, [this] { return !outcome.empty(); }));
    }
};

TEST_F(ZipTest, UnpacksFilesAndFolders) {
    const std::string big(300'000, 'q');
    makeZip(tmp / "update.zip", {{"data/", ""}, {"data/main_config.json", "{\"a\":1}"}, {"state", "{}"},
                                 {"textures/deep/big.bin", big}, {"empty.txt", ""}});
    extract(tmp / "update.zip", tmp / "soft_update");
    ASSERT_EQ(outcome, "complete") << data.toJson();
    // The folder entry counts too: data/ and four files make 5. The folders textures/deep have no
    // entry of their own and are not counted.
    EXPECT_EQ(data["files"].asInt(), 5);
    EXPECT_EQ(Files::readText(tmp / "soft_update/data/main_config.json"), "{\"a\":1}");
    EXPECT_EQ(Files::readText(tmp / "soft_update/textures/deep/big.bin"), big);
    EXPECT_EQ(Files::size(tmp / "soft_update/empty.txt"), 0u);
}

TEST_F(ZipTest, UnsafeEntriesRefuseTheArchiveAndWriteNothing) {
    // The harmless entry comes first in each archive, so an extractor that checked names while
    // writing would leave the target folder behind. The second entry is the one to refuse.
    const std::vector<Entry> bad[] = {
        {{"ok.txt", "x"}, {"../escaped.txt", "evil"}},
        {{"ok.txt", "x"}, {"a/../../escaped.txt", "evil"}},
        {{"ok.txt", "x"}, {(tmp / "escaped.txt").string(), "evil"}},
        {{"ok.txt", "x"}, {"C:/escaped.txt", "evil"}},
        {{"ok.txt", "x"}, {"..\\escaped.txt", "evil"}},
        {{"ok.txt", "x"}, {"link", (tmp / "escaped.txt").string(), true}},
    };
    for (const auto& entries : bad) {
        const fs::path zip = tmp / "bad.zip";
        makeZip(zip, entries);
        const fs::path target = tmp / "out";
        extract(zip, target);
        EXPECT_EQ(outcome, "error") << entries[1].name;
        EXPECT_EQ(data["errorID"].asInt(), ZipExtractor::UNSAFE_ENTRY) << entries[1].name;
        EXPECT_TRUE(data["refused"].asBool()) << "a refusal for the content";
        EXPECT_FALSE(Files::exists(target)) << "wrote before refusing " << entries[1].name;
        EXPECT_FALSE(Files::exists(tmp / "escaped.txt"));
        EXPECT_FALSE(Files::exists(tmp.path().parent_path() / "escaped.txt"));
    }
}

// A zip bomb (a small archive of a large unpacked size) and an archive of too many entries are
// refused by what they declare, before anything is written.
TEST_F(ZipTest, ArchivesOverTheLimitsAreRefusedBeforeWriting) {
    // The limits are the number of entries, then the total unpacked bytes. Two files of 600,000
    // bytes each fit under 1,048,576 alone but not together. Eleven one-byte files pass {11, 11},
    // so reaching a limit exactly is allowed.
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        ZipLimits limits;
        bool refused;
    };
    std::vector<Entry> many;
    for (int i = 0; i < 11; ++i) many.push_back({"f" + std::to_string(i), "x"});
    const Case cases[] = {
        {"a bomb", {{"ok.txt", "x"}, {"zeros", std::string(8 << 20, '\0')}}, {100, 1 << 20}, true},
        {"many small entries that add up", {{"a", std::string(600'000, 'a')}, {"b", std::string(600'000, 'b')}},
         {100, 1 << 20}, true},
        {"too many entries", many, {10, 1 << 20}, true},
        {"just within both", many, {11, 11}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path zip = tmp / "limits.zip";
        makeZip(zip, c.entries);
        // The archive itself stays small, so a refusal has to come from the declared sizes or the
        // entry count.
        EXPECT_LT(Files::size(zip), 100'000u);
        const fs::path target = tmp / "out_limits";
        fs::remove_all(target);
        extract(zip, target, c.limits);
        if (!c.refused) {
            EXPECT_EQ(outcome, "complete") << data.toJson();
            continue;
        }
        EXPECT_EQ(outcome, "error");
        EXPECT_EQ(data["errorID"].asInt(), ZipExtractor::TOO_LARGE) << data.toJson();
        EXPECT_TRUE(data["refused"].asBool());
        EXPECT_FALSE(Files::exists(target)) << "wrote before refusing";
    }
}

// Only a whole path part of two dots is refused: "..a/b.." passes, while "a/.." fails although it
// stays inside the target.
TEST_F(ZipTest, NameCheck) {
    struct Case {
        const char* name;
        bool safe;
    } cases[] = {
        {"a.txt", true},   {"dir/", true},         {"a/b/c.json", true}, {"..a/b..", true},   {"./a", true},
        {"", false},       {"/etc/passwd", false}, {"..", false},        {"a/../../b", false}, {"a/..", false},
        {"d:x", false},    {"a\\b", false},
    };
    for (const Case& c : cases) EXPECT_EQ(!ZipExtractor::refuseName(c.name).has_value(), c.safe) << c.name;
}

TEST_F(ZipTest, DamagedArchivesAreErrors) {
    makeZip(tmp / "good.zip", {{"a.txt", std::string(50'000, 'a') + "tail"}});
    Files::Bytes bytes = Files::readBytes(tmp / "good.zip");
    // A local header takes 30 bytes plus the 5 of "a.txt", so byte 60 lies beyond it and the flip
    // leaves the header readable.
    struct Case {
        const char* what;
        std::function<void(Files::Bytes&)> damage;
    } cases[] = {
        {"not a zip", [](Files::Bytes& b) { b.assign({'h', 'e', 'l', 'l', 'o'}); }},
        {"cut short", [](Files::Bytes& b) { b.resize(b.size() / 2); }},
        {"empty file", [](Files::Bytes& b) { b.clear(); }},
        {"flipped data byte", [](Files::Bytes& b) { b[60] ^= 0xFF; }},
    };
    for (const Case& c : cases) {
        Files::Bytes copy = bytes;
        c.damage(copy);
        Files::writeAtomically(tmp / "bad.zip", copy);
        extract(tmp / "bad.zip", tmp / "out");
        EXPECT_EQ(outcome, "error") << c.what;
        EXPECT_FALSE(data["text"].asString().empty());
    }
    // A missing archive reports the file layer's code, not one of the extractor's own.
    extract(tmp / "missing.zip", tmp / "out");
    EXPECT_EQ(data["errorID"].asInt(), Files::FILE_NOT_FOUND);
}

TEST(Crc32, StandardValuesCountsAndContinuation) {
    const std::string text = "123456789";
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    EXPECT_EQ(Crc32::checkSum(bytes), 0xCBF43926u); // the published check value
    EXPECT_EQ(Crc32::checkSum({}), 0u);
    EXPECT_EQ(Crc32::checkSum(bytes, 4), Crc32::checkSum(bytes.first(4)));
    EXPECT_EQ(Crc32::checkSum(bytes, 1000), 0xCBF43926u) << "a count past the end stops at the end";
    // A count of 0 means the whole span. Passing the checksum of the first four bytes as the start
    // value continues it over the other five.
    EXPECT_EQ(Crc32::checkSum(bytes.subspan(4), 0, Crc32::checkSum(bytes.first(4))), 0xCBF43926u);
}

} // namespace
} // namespace wsp
