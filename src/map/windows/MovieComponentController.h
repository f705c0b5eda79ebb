#pragma once

#include "core/components/BaseComponentController.h"

namespace wsp {

class MovieComponentViewer;

// The movie window's logic ("component_animation_movie"). The show parameter is [movie ident,
// skippable]; the movie is the symbol of that name in the loaded bundle of that name. When the
// viewer completes, the window hides and "componentMovieCloseEvent" goes out, so the scenario
// that waits goes on. A parameter of another shape, or a bundle the loader lacks, is logged and
// the window still fades through black, hides and sends the event.
class MovieComponentController : public BaseComponentController {
public:
    static constexpr const char* COMPONENT_MOVIE_CLOSE_EVENT = "componentMovieCloseEvent";
    static constexpr const char* BLACK_TEXTURE = "black_square";

    MovieComponentController(MovieComponentViewer& viewer, IBaseController* parent);
    ~MovieComponentController() override;

    void post_component_show() override;
    void component_hide() override;

    std::string_view logName() const { return "MovieComponentController"; }

private:
    void onComplete();
    void stopListening();

    MovieComponentViewer& _viewer;
    ListenerId _complete = 0;
};

} // namespace wsp
