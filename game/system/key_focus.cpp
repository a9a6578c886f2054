// The focus over the game's buttons and what the keys and the pad's buttons do with it.
#include "game/system/key_focus.h"

#include <algorithm>
#include <cmath>

#include "game/popup_view.h"
#include "game/system/my_click_manager.h"
#include "game/system/scene_controller.h"
#include "game/system/scene_keys.h"

namespace glintory::game {

namespace {

/// Rows of the reading order: centres closer than this in height share a row.
constexpr double kRowTolerance = 24;
/// How many covered buttons are remembered (popups over popups).
constexpr std::size_t kCoveredKept = 4;
/// The ring's distance from the button and its corner: a golden band outlined in the kit's dark
/// brown, on a soft cream halo.
constexpr double kRingGap = 8, kRingCorner = 18;
constexpr std::uint32_t kRingHalo = 0xB3FFF3DC, kRingGold = 0xFFFFCC33, kRingPen = 0xFF412A13;

rt::Point centre(const rt::Rect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// An object without a parent gives a null cast and so counts as no backdrop.
bool isBackdrop(const rt::DisplayObject& object) {
    auto* stack = dynamic_cast<const PopupView*>(object.parent());
    return stack && stack->background == &object;
}

bool isTalkAreaName(std::string_view sceneClass, const std::string& name) {
    const auto& advance = sceneKeys(sceneClass).advance;
    return std::find(advance.begin(), advance.end(), name) != advance.end();
}

// Sorts by height, then cuts the list into rows and sorts each by x. A row is measured from its
// topmost centre, not from neighbour to neighbour: heights 100, 115 and 130 give the rows {100,
// 115} and {130}, since 130 is 30 below the first. Putting the tolerance into a single comparison
// would not give a consistent order for the sort.
void readingOrder(std::vector<KeyFocus::Target>& targets) {
    std::stable_sort(targets.begin(), targets.end(), [](const auto& a, const auto& b) {
        return centre(a.bounds).y < centre(b.bounds).y;
    });
    std::size_t row = 0;
    for (std::size_t i = 1; i <= targets.size(); ++i) {
        // The loop runs one step past the last element to close the final row; the size test comes
        // first so that element is never read.
        bool ends = i == targets.size() ||
                    centre(targets[i].bounds).y - centre(targets[row].bounds).y > kRowTolerance;
        if (!ends) continue;
        std::stable_sort(
            targets.begin() + row, targets.begin() + i,
            [](const auto& a, const auto& b) { return centre(a.bounds).x < centre(b.bounds).x; });
        row = i;
    }
}

}  // namespace

KeyFocus::KeyFocus(rt::Stage& stage, rt::DisplayObjectContainer& layer, MyClickManager& clicks,
                   SceneController& scenes)
    : stage_(stage),
      layer_(layer),
      clicks_(clicks),
      scenes_(scenes),
      ring_(std::make_shared<rt::Shape>()) {
    ring_->setName("keyFocusRing");
    // The ring lies over the button it marks, so it must not take touches itself or be what reach
    // finds under a point.
    ring_->setMouseEnabled(false);
    ring_->setVisible(false);
    layer_.addChild(ring_);
    auto& root = stage_.root();
    listeners_ = {
        root.addEventListener(rt::KeyEvent::DOWN,
                              [this](rt::Event& e) {
                                  if (auto* k = dynamic_cast<rt::KeyboardEvent*>(&e)) onKeyDown(*k);
                              }),
        root.addEventListener(rt::KeyEvent::UP,
                              [this](rt::Event& e) {
                                  if (auto* k = dynamic_cast<rt::KeyboardEvent*>(&e)) onKeyUp(*k);
                              }),
    };
    // The pointer takes over from the keys: the ring hides until a key is used again.
    for (const char* type : {rt::PointerEvent::DOWN, rt::PointerEvent::MOVE})
        listeners_.push_back(root.addEventListener(type, [this](rt::Event&) {
            // Presses made by the keys send pointer events too; without the flag each would hide
            // the ring it came from.
            if (!synthesizing_) keyboard_ = false;
        }));
    frame_ = stage_.addFrameHandler([this] { update(); });
}

// The frame handler and the listeners capture this, so they are all withdrawn here before the
// members go.
KeyFocus::~KeyFocus() {
    stage_.removeFrameHandler(frame_);
    for (rt::ListenerId id : listeners_)
        stage_.root().removeEventListener(id);
    layer_.removeChild(ring_.get());
}

KeyFocus::HandlerId KeyFocus::addKeyHandler(KeyHandler handler) {
    // The function sits behind a shared_ptr so that onKeyDown's copy of the list keeps it alive
    // even if it removes itself while running.
    handlers_.push_back({nextHandler_, std::make_shared<KeyHandler>(std::move(handler))});
    return nextHandler_++;
}

void KeyFocus::removeKeyHandler(HandlerId id) {
    std::erase_if(handlers_, [id](const Handler& h) { return h.id == id; });
}

// Tries up to 25 stage points, a grid of five by five, and returns the first where a touch lands
// on the object or on something inside it. For a button at x 100 and 200 wide, the columns tried
// are 200, 160, 240, 124 and 276. Nothing is returned when the object is off this stage, hidden by
// itself or an ancestor, empty, or covered at every point tried.
std::optional<KeyFocus::Target> KeyFocus::reach(rt::DisplayObject& object) const {
    if (object.stage() != &stage_) return std::nullopt;
    for (const rt::DisplayObject* o = &object; o; o = o->parent())
        if (!o->visible()) return std::nullopt;
    rt::Rect bounds = object.boundsIn(nullptr);
    if (bounds.empty()) return std::nullopt;
    // The centre first, then further out: a button may be partly covered or round.
    static constexpr double kAcross[] = {0.5, 0.3, 0.7, 0.12, 0.88};
    for (double fy : kAcross) {
        for (double fx : kAcross) {
            rt::Point p{bounds.x + bounds.width * fx, bounds.y + bounds.height * fy};
            // The topmost object at the point is often a child of the button, so its parents are
            // searched as well.
            for (const rt::DisplayObject* t = stage_.objectUnder(p); t; t = t->parent())
                if (t == &object) return Target{&object, bounds, p};
        }
    }
    return std::nullopt;
}

// Built afresh at each call, so the pointers in it are good only for immediate use: the weak
// focused_ is what is kept between frames.
std::vector<KeyFocus::Target> KeyFocus::targets() const {
    std::string scene = scenes_.getStartClass();
    std::vector<Target> out;
    for (const auto& record : clicks_.myClickArr) {
        rt::DisplayObject* object = record->object();
        if (!object || !record->clickFlg) continue;
        if (!record->hasHandler(MyClick::Kind::Click) && !record->hasHandler(MyClick::Kind::Down))
            continue;
        // An area that follows the finger (the lens being wiped) is a gesture, not a button.
        if (record->hasHandler(MyClick::Kind::Move)) continue;
        if (isBackdrop(*object) || isTalkAreaName(scene, object->name())) continue;
        if (auto target = reach(*object)) out.push_back(*target);
    }
    readingOrder(out);
    return out;
}

// An unreachable record doesn't end the search; a later one with the same name may still answer.
// Unlike targets, it checks no handlers and leaves out no talk areas, which is how talkArea and
// back can find theirs.
std::optional<KeyFocus::Target> KeyFocus::findByName(std::string_view name) const {
    if (name.empty()) return std::nullopt;
    for (const auto& record : clicks_.myClickArr) {
        rt::DisplayObject* object = record->object();
        if (!object || !record->clickFlg || object->name() != name) continue;
        if (auto target = reach(*object)) return target;
    }
    return std::nullopt;
}

// The order of the scene's advance names is their priority: the first one in reach is taken.
std::optional<KeyFocus::Target> KeyFocus::talkArea() const {
    std::optional<Target> talk;
    for (std::string_view name : sceneKeys(scenes_.getStartClass()).advance)
        if ((talk = findByName(name))) break;
    if (!talk) return std::nullopt;
    // Buttons inside the talk area (a choice drawn in it) stop the talk until one is pressed.
    for (const Target& t : targets())
        for (const rt::DisplayObject* o = t.object->parent(); o; o = o->parent())
            if (o == talk->object) return std::nullopt;
    return talk;
}

void KeyFocus::onKeyDown(const rt::KeyboardEvent& e) {
    // Works on a copy, since a handler may add or remove handlers while the list is being walked.
    auto handlers = handlers_;
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it)
        if ((*it->fn)(e)) return;
    // Only one key holds a touch at a time, so another key going down lifts the first. A repeat of
    // the same key leaves it held.
    if (held_ && held_->key != e.press.key) release();
    using rt::Key;
    switch (e.press.key) {
        case Key::Tab:
            return move(e.press.shift ? Move::Previous : Move::Next);
        case Key::Left:
        case Key::PadLeft:
            return move(Move::Left);
        case Key::Right:
        case Key::PadRight:
            return move(Move::Right);
        case Key::Up:
        case Key::PadUp:
            return move(Move::Up);
        case Key::Down:
        case Key::PadDown:
            return move(Move::Down);
        case Key::Enter:
        case Key::Space:
        case Key::PadA:
            // Key repeat moves the focus along but never presses again, so holding Enter is one
            // long touch.
            if (!e.repeat) activate(e.press.key);
            return;
        case Key::PadStart:
            if (!e.repeat) advance(e.press.key);
            return;
        case Key::Escape:
        case Key::PadB:
            if (!e.repeat) back(e.press.key);
            return;
        default:
            return;
    }
}

// The key must match: if Tab went down while Enter was held, the touch has already been lifted and
// Enter coming up does nothing.
void KeyFocus::onKeyUp(const rt::KeyboardEvent& e) {
    if (held_ && held_->key == e.press.key) release();
}

// Ends with update so the ring appears at once instead of on the next frame.
void KeyFocus::reveal(const std::vector<Target>& all) {
    keyboard_ = true;
    ringAside_ = false;
    // Records the talk as already running; otherwise update would see it as just begun and put the
    // ring aside again.
    talking_ = talkArea().has_value();
    auto it = std::find_if(all.begin(), all.end(),
                           [this](const Target& t) { return t.object == focused(); });
    if (it == all.end() && !all.empty()) focused_ = all.front().object->weak_from_this();
    update();
}

// With the ring hidden, the first key only shows it where the focus already is; moving starts with
// the next key. If the focused button is gone, Previous starts from the last button and every
// other move from the first.
void KeyFocus::move(Move how) {
    std::vector<Target> all = targets();
    if (all.empty()) return;
    auto it = std::find_if(all.begin(), all.end(),
                           [this](const Target& t) { return t.object == focused(); });
    if (it == all.end()) {
        const Target& first = how == Move::Previous ? all.back() : all.front();
        focused_ = first.object->weak_from_this();
        return reveal(all);
    }
    if (!ringShown()) return reveal(all);
    const Target* next = &*it;
    std::size_t i = std::size_t(it - all.begin()), n = all.size();
    if (how == Move::Next) next = &all[(i + 1) % n];
    // Adding n before subtracting keeps the unsigned index from wrapping below zero: from 0 of 5
    // it goes to 4.
    if (how == Move::Previous) next = &all[(i + n - 1) % n];
    if (how != Move::Next && how != Move::Previous) {
        // The nearest button that way, straight ahead counting more than to the side.
        rt::Point from = centre(it->bounds);
        double best = 0;
        for (const Target& t : all) {
            rt::Point to = centre(t.bounds);
            double ahead = 0, aside = 0;
            if (how == Move::Left) ahead = from.x - to.x, aside = to.y - from.y;
            if (how == Move::Right) ahead = to.x - from.x, aside = to.y - from.y;
            if (how == Move::Up) ahead = from.y - to.y, aside = to.x - from.x;
            if (how == Move::Down) ahead = to.y - from.y, aside = to.x - from.x;
            // A button must lie at least one unit ahead, so those level with or behind the focus
            // are no candidates. If none is left, the focus stays.
            if (ahead < 1 || &t == &*it) continue;
            // Lower is better: a button 100 ahead and 10 aside scores 120 and beats one 60 ahead
            // and 40 aside, which scores 140.
            double score = ahead + 2 * std::abs(aside);
            // next still pointing at the starting button means no candidate has been found yet, so
            // best is not compared.
            if (next == &*it || score < best) next = &t, best = score;
        }
    }
    focused_ = next->object->weak_from_this();
    reveal(all);
}

// The talk takes the key while the ring is aside or hidden. Without a talk, a press with the ring
// hidden only reveals it, so the player sees what the next press will hit.
void KeyFocus::activate(rt::Key key) {
    if (auto talk = talkArea(); talk && (ringAside_ || !ringShown())) return press(*talk, key);
    std::vector<Target> all = targets();
    if (!ringShown()) return reveal(all);
    for (const Target& t : all)
        if (t.object == focused()) return press(t, key);
}

// Moves the talk on even while the ring is shown, where activate would press the focused button.
void KeyFocus::advance(rt::Key key) {
    if (auto talk = talkArea()) return press(*talk, key);
    activate(key);
}

// Closing buttons come from targets, so only one a touch can reach now is pressed; the scene's own
// back button is tried when there is none.
void KeyFocus::back(rt::Key key) {
    for (const Target& t : targets())
        if (isClosingButtonName(t.object->name())) return press(t, key);
    if (auto target = findByName(sceneKeys(scenes_.getStartClass()).back)) press(*target, key);
}

// Lifts any earlier touch first, so every down is paired with one up. The point is stored because
// the button may have moved or gone by the time the key is released.
void KeyFocus::press(const Target& target, rt::Key key) {
    release();
    synthesizing_ = true;
    stage_.pointerDown(target.hit);
    synthesizing_ = false;
    held_ = Held{key, target.hit};
}

void KeyFocus::release() {
    if (!held_) return;
    rt::Point at = held_->at;
    // Cleared before the pointer goes up, so a handler that leads back here finds nothing held and
    // sends no second up.
    held_.reset();
    synthesizing_ = true;
    stage_.pointerUp(at);
    synthesizing_ = false;
}

void KeyFocus::update() {
    // Scenes are told apart by object, not by class, so a new instance of the same scene also puts
    // the ring aside.
    if (rt::MovieClip* scene = scenes_.getStartScene(); scene && scene != scene_.lock().get()) {
        scene_ = std::static_pointer_cast<rt::MovieClip>(scene->shared_from_this());
        ringAside_ = true;
    }
    if (!keyboard_) {
        ring_->setVisible(false);
        return;
    }
    // A talk that begins, and a new scene, put the ring aside: Space and Enter move the talk
    // on, and the ring comes back with Tab, an arrow, or the end of the talk.
    bool talking = talkArea().has_value();
    // Only the change from no talk to talk counts; testing talking alone would hide a ring that
    // Tab had brought back during the talk.
    if (talking && !talking_) ringAside_ = true;
    if (!talking && talking_) ringAside_ = false;
    talking_ = talking;
    // Runs even while the ring is aside, so the focus already stands on a live button when the
    // ring returns.
    Target at = settleFocus();
    bool show = at.object && !ringAside_;
    ring_->setVisible(show);
    if (show) drawRing(at.bounds);
}

// Example: a popup covers the focused button, which goes into covered_, and the popup's first
// button takes the focus. Once the popup closes, its button is out of reach, the covered one is
// among the targets again and gets the focus back.
KeyFocus::Target KeyFocus::settleFocus() {
    if (rt::DisplayObject* object = focused()) {
        auto still = reach(*object);
        if (still && !isTalkAreaName(scenes_.getStartClass(), object->name())) return *still;
    }
    // The focused button went (a popup opened or closed, the scene changed): a button that had
    // the focus before takes it back when it stands again, else the first one does.
    if (!focused_.expired()) covered_.push_back(focused_);
    if (covered_.size() > kCoveredKept) covered_.erase(covered_.begin());
    std::vector<Target> all = targets();
    Target at;
    for (auto it = covered_.rbegin(); it != covered_.rend() && !at.object; ++it) {
        auto found = std::find_if(all.begin(), all.end(),
                                  [&](const Target& t) { return t.object == it->lock().get(); });
        if (found != all.end()) at = *found, covered_.erase(std::next(it).base());
    }
    if (!at.object && !all.empty()) at = all.front();
    // With no target at all the focus is emptied, which also keeps the same button from being
    // added to covered_ on every frame.
    focused_ = at.object ? at.object->weak_from_this() : std::weak_ptr<rt::DisplayObject>();
    return at;
}

void KeyFocus::drawRing(const rt::Rect& bounds) {
    // Children added to the layer later would cover the ring, so it is moved back to the top.
    if (layer_.children().back() != ring_)
        layer_.setChildIndex(ring_.get(), layer_.numChildren() - 1);
    // Target bounds are in stage coordinates while the ring is drawn in the layer's, so both
    // corners are converted.
    rt::Point from = layer_.globalToLocal({bounds.x, bounds.y});
    rt::Point to = layer_.globalToLocal({bounds.x + bounds.width, bounds.y + bounds.height});
    rt::Rect box{from.x - kRingGap, from.y - kRingGap, to.x - from.x + 2 * kRingGap,
                 to.y - from.y + 2 * kRingGap};
    // Called every frame while the ring shows, so an unchanged ring is left alone. The test relies
    // on the first band being drawn with grow 0, which makes its box equal to this one; any other
    // first band would cause a redraw each frame.
    if (!ring_->geometry().items.empty() && ring_->geometry().items.front().box == box) return;
    ring_->clear();
    auto band = [&](double grow, std::uint32_t colour, double width) {
        rt::ShapeItem item;
        item.kind = rt::ShapeItem::Kind::RoundRect;
        item.box = {box.x - grow, box.y - grow, box.width + 2 * grow, box.height + 2 * grow};
        // The corner grows with the box, so the bands stay parallel round the bends: 18 becomes
        // 21.5 for the outer pen line.
        item.radius = kRingCorner + grow;
        item.fill = 0;
        item.stroke = colour;
        item.strokeWidth = width;
        ring_->addItem(item);
    };
    // The wide halo is added first so that the narrower gold and the two pen lines, 3.5 outside
    // and inside it, come after.
    band(0, kRingHalo, 14);
    band(0, kRingGold, 5);
    band(3.5, kRingPen, 2.5);
    band(-3.5, kRingPen, 2);
}

}  // namespace glintory::game
