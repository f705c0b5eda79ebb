// Writes the game's sounds and intro movie into the asset folder at build time. Usage:
//   wispendale_media <main_config.json> <asset folder>
// Every URL of the configuration's sound list gets a synthesized WAV at that path under the
// asset folder (music for the ids of its music list), and "video/start_movie.mp4" and the house
// adverts of "video/ads/" are encoded.
// "media_manifest.json" lists what was written, for the build's dependency and the pack check.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <string>

#include "AdvertMovieEncoder.h"
#include "IntroMovieEncoder.h"
#include "SoundSynth.h"
#include "platform/core/Value.h"
#include "platform/files/Files.h"

namespace {

namespace fs = std::filesystem;

int fail(const std::string& message) {
    std::fprintf(stderr, "media: %s\n", message.c_str());
    return 1;
}

// A URL of the configuration must stay inside the asset folder.
bool safeRelative(const std::string& url) {
    const fs::path p(url);
    if (url.empty() || p.is_absolute() || p.has_root_name()) return false;
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return true;
}

std::string soundId(const std::string& url) {
    const auto slash = url.find_last_of('/');
    std::string id = slash == std::string::npos ? url : url.substr(slash + 1);
    if (const auto dot = id.find_last_of('.'); dot != std::string::npos) id.erase(dot);
    return id;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return fail("usage: wispendale_media <main_config.json> <asset folder>");
    try {
        const wsp::Value config = wsp::Value::parseJson(wsp::Files::readText(argv[1]));
        const wsp::Value& urls = config["environment"]["urls"];
        const fs::path out(argv[2]);
        std::set<std::string> music;
        for (const wsp::Value& id : urls["music"].asArray()) music.insert(id.asString());

        wsp::Value written = wsp::Value::array();
        for (const wsp::Value& entry : urls["sounds"].asArray()) {
            const std::string& url = entry.asString();
            if (!safeRelative(url)) return fail("sound URL outside the asset folder: " + entry.toJson());
            const std::string id = soundId(url);
            const auto samples = wsp::media::SoundSynth::render(id, music.contains(id));
            const auto bytes = wsp::media::SoundSynth::wav(samples);
            wsp::Files::createDirectory((out / url).parent_path());
            wsp::Files::writeAtomically(out / url, bytes);
            written.push(wsp::Value(url));
        }

        const std::string movie = "video/start_movie.mp4";
        wsp::Files::createDirectory((out / movie).parent_path());
        const fs::path temporary = out / (movie + ".part");
        std::string error;
        if (!wsp::media::IntroMovieEncoder::write(temporary, error)) return fail(movie + ": " + error);
        fs::rename(temporary, out / movie);
        written.push(wsp::Value(movie));

        // The house adverts the services program hands out.
        for (const auto& advert : wsp::media::AdvertMovieEncoder::adverts()) {
            const std::string path = std::string(wsp::media::AdvertMovieEncoder::FOLDER) + "/" + advert.name;
            wsp::Files::createDirectory((out / path).parent_path());
            const fs::path part = out / (path + ".part");
            if (!wsp::media::AdvertMovieEncoder::write(advert.name, part, error)) return fail(path + ": " + error);
            fs::rename(part, out / path);
            written.push(wsp::Value(path));
        }

        wsp::Files::writeAtomically(out / "media_manifest.json", written.toJson(true) + "\n");
        std::printf("media: %zu files\n", written.size());
        return 0;
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}
