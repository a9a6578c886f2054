// The address of the promotional movie, asked of the API server until one answer arrives.
#pragma once

#include <string>

#include "platform/http_client.h"

namespace glintory::game {

class Main;

/// Only a 2xx answer gives the address; any other status leaves `movie_url` empty, so the next
/// scene that needs it asks again.
class MyMovie {
public:
    explicit MyMovie(Main& main);
    /// A request still pending is cancelled.
    ~MyMovie();
    MyMovie(const MyMovie&) = delete;
    MyMovie& operator=(const MyMovie&) = delete;

    /// Asks for the movie address; a request still pending is cancelled and replaced by this one.
    void _get_movie_url(const std::string& domain, int appID);

    std::string movie_url;

private:
    Main& main_;
    platform::HttpClient* http_;  ///< outlives the root
    platform::HttpRequestId pending_ = 0;
};

}  // namespace glintory::game
