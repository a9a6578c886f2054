// The header over the room (and the store): the money, and the buttons for the maker's other
// apps, the settings and sharing.
#pragma once

#include "runtime/movie_clip.h"
#include "runtime/text_field.h"

namespace glintory::game {

class StoreScene;
class TraningScene;

class HeaderForRoom : public rt::MovieClip {
public:
    explicit HeaderForRoom(const rt::ClipArgs& args);

    /// Keeps the room and registers the three buttons with its handlers.
    void _iniForTran(TraningScene& room);
    /// The same three buttons to the job scene's handlers of the same names.
    void _iniForStore(StoreScene& store);
    void setHeaderInfo();
    /// The money with thousands separators and "元".
    void setHaveMoney();

    rt::DisplayObject* myAppButton = nullptr;
    rt::DisplayObject* settingButton = nullptr;
    rt::DisplayObject* tweetButton = nullptr;
    rt::TextField* haveMoneyText = nullptr;
    TraningScene* traningScene = nullptr;
    StoreScene* storeScene = nullptr;
};

}  // namespace glintory::game
