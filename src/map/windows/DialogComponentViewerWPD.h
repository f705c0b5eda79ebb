#pragma once

#include <map>
#include <memory>
#include <string>

#include "map/windows/DialogComponentViewer.h"

namespace wsp {

class QuestsData;

// The registered dialog display: character pictures are the first frames of the emotion clips of
// the "dialogchar_<ident>" bundles, made once per character and clip and kept until the window
// hides; a replica that names a known quest slides its popup in. A character whose bundle is not
// loaded, or whose clip the bundle lacks, gets no picture.
class DialogComponentViewerWPD : public DialogComponentViewer {
public:
    explicit DialogComponentViewerWPD(const ComponentViewerArgs& args) : DialogComponentViewer(args) {}

    void setQuestsData(const QuestsData* questsPrototypeCollection) { _quests = questsPrototypeCollection; }
    void show() override { DialogComponentViewer::show(); }
    void hide() override;
    void gotoNextReplica() override;

    std::string_view logName() const override { return "DialogComponentViewerWPD"; }

protected:
    std::shared_ptr<DisplayObject> getCharacterDisplay(const std::string& characterIdent, const std::string& imageIdent) override;

private:
    const QuestsData* _quests = nullptr;
    std::map<std::string, std::shared_ptr<DisplayObject>> _pictureCache;
};

} // namespace wsp
