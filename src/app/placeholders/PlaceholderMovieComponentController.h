#pragma once

#include "core/components/BaseComponentController.h"

namespace wsp {

class PlaceholderStoryWindowViewer;

// PLACEHOLDER controller of the movie window "component_animation_movie" until the map windows
// exist: a black screen for the movie's length (MOVIE_SECONDS; a skippable one ends at a tap),
// then it hides and sends "componentMovieCloseEvent". The parameter is [bundle, skippable].
class PlaceholderMovieComponentController : public BaseComponentController {
public:
    static constexpr const char* MOVIE_CLOSE_EVENT = "componentMovieCloseEvent";
    static constexpr double MOVIE_SECONDS = 3;

    PlaceholderMovieComponentController(PlaceholderStoryWindowViewer& viewer, IBaseController* parent);
    ~PlaceholderMovieComponentController() override;

    void post_component_show() override;

private:
    void end();

    PlaceholderStoryWindowViewer& _viewer;
    bool _skippable = false;
    ListenerId _tap = 0;
    ListenerId _hidden = 0;
};

} // namespace wsp
