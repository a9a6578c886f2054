// The address of the promotional movie, asked of the API server until one answer arrives.
#pragma once

#include <memory>
#include <string>

namespace glintory::game {

class Main;

class MyMovie {
public:
    explicit MyMovie(Main& main) : main_(main) {}
    /// Asks for the movie address; a request still pending is replaced by this one.
    void _get_movie_url(const std::string& domain, int appID);

    std::string movie_url;

private:
    Main& main_;
    int request_ = 0;
    /// Answers arriving after this object is gone are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace glintory::game
