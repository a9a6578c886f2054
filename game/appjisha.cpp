// The own-app wall: building for the screen's visible size, opening and closing.
#include "game/appjisha.h"

#include <stdexcept>

#include "game/common/ad_app_jisha.h"
#include "game/main.h"
#include "game/system/main_shori.h"
#include "game/system/web_api.h"
#include "runtime/asset_library.h"
#include "runtime/event.h"

namespace glintory::game {

namespace {

// Builds the own-app wall from its asset symbol, fits it to the visible screen and moves it on and
// off the stage around a web page kept by AdAppJisha. A closed wall is only parked off-screen, so
// opening moves it back to the origin. _start opens it and starts the page holder, which answers
// through _complete or _error, possibly before its own _start returns; call_stop closes the wall,
// hides the page and tells the root. Missing children throw during construction, so later methods
// use them unchecked.
rt::DisplayObjectContainer* containerNamed(rt::MovieClip& clip, const char* name) {
    auto* found = dynamic_cast<rt::DisplayObjectContainer*>(clip.getChildByName(name));
    if (!found) throw std::logic_error(std::string("★ERROR:Appjisha needs ") + name);
    return found;
}

/// Beneath what the holder already shows (a caption stays readable over its plate).
void drawInto(rt::DisplayObjectContainer& holder, rt::DisplayObjectPtr picture) {
    // A null picture is allowed and leaves the holder as the symbol has it.
    if (picture) holder.addChildAt(std::move(picture), 0);
}

}  // namespace

std::shared_ptr<Appjisha> Appjisha::create(Main& oya, platform::WebViewFactory* stage,
                                           const std::string& domain, int appID,
                                           const std::string& vNo, int kind,
                                           rt::DisplayObjectPtr haikei,
                                           rt::DisplayObjectPtr close_btn,
                                           rt::DisplayObjectPtr title) {
    const rt::Symbol* symbol = oya.library().symbol("Appjisha");
    if (!symbol) throw std::logic_error("★ERROR:Appjisha is not in the asset library");
    auto wall = std::make_shared<Appjisha>(rt::ClipArgs{*symbol, oya.library()}, oya, stage, domain,
                                           appID, vNo, kind, std::move(haikei),
                                           std::move(close_btn), std::move(title));
    oya.addChild(wall);
    return wall;
}

Appjisha::Appjisha(const rt::ClipArgs& args, Main& oya, platform::WebViewFactory* stage,
                   const std::string& domain, int appID, const std::string& vNo, int kind,
                   rt::DisplayObjectPtr haikei, rt::DisplayObjectPtr close_btn,
                   rt::DisplayObjectPtr title)
    : MovieClip(args), oya(oya) {
    rt::DisplayObjectContainer* haikeiArea = containerNamed(*this, "haikei");
    rt::DisplayObjectContainer* closeArea = containerNamed(*this, "close_btn");
    rt::DisplayObjectContainer* moji = containerNamed(*this, "moji");
    rt::DisplayObject* in = getChildByName("_in");
    loading_ = getChildByName("loading");
    if (!in || !loading_) throw std::logic_error("★ERROR:Appjisha needs _in and loading");
    closeBtn_ = closeArea;

    drawInto(*haikeiArea, std::move(haikei));
    drawInto(*closeArea, std::move(close_btn));
    drawInto(*moji, std::move(title));

    platform::DeviceFacts facts =
        oya.backends().device ? oya.backends().device->facts() : platform::DeviceFacts{};
    MainShori::visibleArea(facts.screenWidth, facts.screenHeight,
                           facts.os.find("Windows") != std::string::npos, displayWidth,
                           displaynHeight);
    const double W = displayWidth, H = displaynHeight;
    // The symbol is laid out for 640x960, centred in the visible area, so these shifts keep each
    // part at its edge. With 720x1100 the close button goes 40 right and 70 up, the title and the
    // page area 40 left and 70 up.
    closeArea->setPosition(closeArea->x() + (W - 640) / 2, closeArea->y() - (H - 960) / 2);
    moji->setPosition(moji->x() - (W - 640) / 2, moji->y() - (H - 960) / 2);
    in->setPosition(in->x() - (W - 640) / 2, in->y() - (H - 960) / 2);
    in->setWidth(W - 20);
    in->setHeight(H - 120);

    WebApi api;
    api.domain = domain;
    api.appID = appID;
    api.vNo = vNo;
    // The address depends on the visible height, so visibleArea must have run by now.
    adUrl = api.wallPage(kind, displaynHeight);
    adZengamen = std::make_unique<AdAppJisha>(oya, stage, *this, adUrl);

    closeListener_ =
        closeBtn_->addEventListener(rt::PointerEvent::DOWN, [this](rt::Event&) { call_stop(0); });
    loading_->setVisible(false);
    moveOffScreen();
    // Read only after `_in` was moved and resized. These are the wall's own coordinates, which
    // match the stage's because an open wall stands at 0,0.
    adZengamen->_set(in->x(), in->y(), in->width(), in->height());
}

// Defined here because the header only forward-declares AdAppJisha, and unique_ptr needs the
// complete type to delete it.
Appjisha::~Appjisha() = default;

void Appjisha::_start() {
    // The last index draws above the root's other children. The parent check skips this once
    // _remove has detached the wall.
    if (parent() == &oya) oya.setChildIndex(this, oya.numChildren() - 1);
    setPosition(0, 0);
    if (stat == 2) {
        adZengamen->_start();
        return;
    }
    // Must come before the holder starts: a page that finished loading while the wall was closed
    // calls _complete at once, and that hides the sign again.
    loading_->setVisible(true);
    adZengamen->_start();
}

// The holder calls this only while the page is wanted, so a load that ends after closing does not
// bring the wall back.
void Appjisha::_complete() {
    loading_->setVisible(false);
    stat = 2;
    setPosition(0, 0);
}

void Appjisha::_error() {
    stat = 9;
}

// The native page does not move with the wall and has to be hidden separately. The root hears
// last, when both are already gone from view.
void Appjisha::call_stop(int flg) {
    moveOffScreen();
    adZengamen->_stop();
    oya.call_appJisha_stop(flg);
}

void Appjisha::_chudan() {
    adZengamen->_chudan();
}

void Appjisha::_onActive() {
    adZengamen->_onActive();
}

void Appjisha::_remove() {
    if (closeBtn_ && closeListener_) closeBtn_->removeEventListener(closeListener_);
    // Zero marks the listener as removed, so a second call does not remove it again.
    closeListener_ = 0;
    if (parent()) parent()->removeChild(this);
    adZengamen->_stop();
}

}  // namespace glintory::game
