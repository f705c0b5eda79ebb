// Writes the layout of every layout file start-up queues into the asset folder (the level HUD's
// and a screen's own, else the plain one). Usage:
//   wispendale_layouts <asset folder> <main configuration> <stamp file>
// The layout root comes from the main configuration; a file whose text is already right is left
// alone, so a second run changes nothing. A layout written by hand in the source data folder (the
// configuration's folder) is the component's own: the pack copies it and no plain one is made.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include "CinemaLayouts.h"
#include "EventWindowLayouts.h"
#include "EventMapLayouts.h"
#include "HudLayouts.h"
#include "StoryLayouts.h"
#include "MapHudLayouts.h"
#include "ServiceWindowLayouts.h"
#include "VideoAdLayouts.h"
#include "SaleLayouts.h"
#include "ThematicSaleLayouts.h"
#include "FeedbackLayouts.h"
#include "WheelLayouts.h"
#include "OrganizerLayouts.h"
#include "PreLevelLayouts.h"
#include "StoreLayouts.h"
#include "app/PackLayouts.h"
#include "platform/core/Value.h"
#include "platform/files/Files.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: wispendale_layouts <asset folder> <main configuration> <stamp file>\n");
        return 2;
    }
    try {
        const fs::path assets = argv[1];
        const wsp::Value config = wsp::Value::parseJson(wsp::Files::readText(argv[2]));
        const std::string root = config["environment"]["urls"]["layouts"].asString();
        if (root.empty() || root.find("..") != std::string::npos || root.front() == '/') {
            std::fprintf(stderr, "wispendale_layouts: environment.urls.layouts is missing or leaves the asset folder\n");
            return 1;
        }
        const fs::path sources = fs::path(argv[2]).parent_path().parent_path();
        std::string list;
        for (const std::string& path : wsp::PackLayouts::paths(root)) {
            const fs::path file = assets / path;
            if (fs::exists(sources / path)) {
                list += path + "\n";
                continue;
            }
            std::optional<wsp::Value> own = wsp::layouts::hudLayout(file.stem().string());
            if (!own) own = wsp::layouts::mapHudLayout(file.stem().string());
            if (!own) own = wsp::layouts::eventWindowLayout(file.stem().string());
            if (!own) own = wsp::layouts::eventMapLayout(file.stem().string());
            if (!own) own = wsp::layouts::storyLayout(file.stem().string());
            if (!own) own = wsp::layouts::serviceWindowLayout(file.stem().string());
            if (!own) own = wsp::layouts::cinemaLayout(file.stem().string());
            if (!own) own = wsp::layouts::videoAdLayout(file.stem().string());
            if (!own) own = wsp::layouts::feedbackLayout(file.stem().string());
            if (!own) own = wsp::layouts::wheelLayout(file.stem().string());
            if (!own) own = wsp::layouts::preLevelLayout(file.stem().string());
            if (!own) own = wsp::layouts::organizerLayout(file.stem().string());
            if (!own) own = wsp::layouts::storeLayout(file.stem().string());
            if (!own) own = wsp::layouts::saleLayout(file.stem().string());
            if (!own) own = wsp::layouts::thematicSaleLayout(file.stem().string());
            if (!own) own = wsp::PackLayouts::layout(file.stem().string());
            if (!own) {
                std::fprintf(stderr, "wispendale_layouts: no layout is written for %s\n", path.c_str());
                return 1;
            }
            const std::string text = own->toJson(true);
            if (!wsp::Files::exists(file) || wsp::Files::readText(file) != text) {
                fs::create_directories(file.parent_path());
                wsp::Files::writeAtomically(file, std::string_view(text));
            }
            list += path + "\n";
        }
        // The sales' own control layouts, under the shared root where the sale windows load them.
        const std::string share = config["environment"]["urls"]["share"].asString();
        const auto writeShared = [&](const std::string& name, const wsp::Value& layout) {
            const std::string path = share + "layouts/" + name + ".json";
            if (list.find(path + "\n") != std::string::npos) return;
            const std::string text = layout.toJson(true);
            const fs::path file = assets / path;
            if (!wsp::Files::exists(file) || wsp::Files::readText(file) != text) {
                fs::create_directories(file.parent_path());
                wsp::Files::writeAtomically(file, std::string_view(text));
            }
            list += path + "\n";
        };
        for (const wsp::Value& sale : config["balance"]["sale_prototypes"].asArray()) {
            const std::string name = sale["controlIdent"].isString() ? sale["controlIdent"].asString() : "";
            if (share.empty() || name.empty() || name.find_first_of("/\\.") != std::string::npos) continue;
            writeShared(name, wsp::layouts::saleControlLayout(name));
        }
        // The thematic and puzzle windows' controls load from there when a sale first shows.
        for (const auto& [name, layout] : wsp::layouts::thematicSaleShareLayouts()) writeShared(name, layout);
        wsp::Files::writeAtomically(argv[3], std::string_view(list));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wispendale_layouts: %s\n", e.what());
        return 1;
    }
    return 0;
}
