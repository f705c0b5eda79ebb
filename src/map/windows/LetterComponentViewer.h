#pragma once

#include <memory>

#include "core/components/BaseComponentViewer.h"
#include "platform/geom/Point.h"

namespace wsp {

class DialogReplicaProto;
class Image;
class Quad;
class TextField;
class TouchEvent;

// The letter's display ("component_letter"): the replica's background and sender's picture, the
// title beside the picture and the message under it, each shrunk to fit. It fades in, takes a tap
// anywhere only once the fade is over, fades out and then says "complete". A background or
// picture the loader does not know keeps the layout's own, so the letter still reads.
class LetterComponentViewer : public BaseComponentViewer {
public:
    static constexpr const char* COMPLETE = "complete";
    static constexpr double FADE_TIME = 0.318;

    explicit LetterComponentViewer(const ComponentViewerArgs& args);

    void setModel(std::shared_ptr<DialogReplicaProto> replica) { _replica = std::move(replica); }
    void show() override;
    void hide() override;
    void stageResized() override;

    std::string_view logName() const override { return "LetterComponentViewer"; }

    const std::shared_ptr<TextField>& headerText() const { return _headerTf; }
    const std::shared_ptr<TextField>& messageText() const { return _messageTf; }
    const std::shared_ptr<Image>& avatar() const { return _avatarImage; }
    const std::shared_ptr<Image>& background() const { return _bgImage; }
    bool takesTouches() const { return _takingTouches; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    void onTouch(const TouchEvent& event);
    void fill();
    void fitTouchArea();

    std::shared_ptr<DialogReplicaProto> _replica;
    std::shared_ptr<Image> _bgImage;
    std::shared_ptr<DisplayObject> _headerContainer;
    std::shared_ptr<Image> _avatarImage;
    std::shared_ptr<TextField> _headerTf;
    std::shared_ptr<TextField> _messageTf;
    std::shared_ptr<Quad> _touchArea;
    bool _takingTouches = false;
    bool _laidOutTaken = false;
    Point _avatarAt;
    double _messageBottom = 0;
};

} // namespace wsp
