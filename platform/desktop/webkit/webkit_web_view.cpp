// WebKitGTK views over the stage: placement through the stage fit, the navigation gate, and
// load reports that leave out WebKit's own error pages.
#include "platform/desktop/webkit/webkit_web_view.h"

#include <webkit/webkit.h>

#include <algorithm>
#include <cmath>

#include "platform/browser.h"
#include "platform/desktop/stage_fit.h"

namespace glintory::platform {

namespace {

constexpr const char* kViewKey = "glintory-web-view";
constexpr const char* kPlacerKey = "glintory-web-view-placer";
/// The script world the view reads pages in, apart from the pages' own scripts.
constexpr const char* kWorld = "glintory";
/// Owner loads remembered until WebKit asks about them (it asks even for replaced ones).
constexpr std::size_t kRequestsKept = 8;

WebkitWebView* viewOf(gpointer data) {
    return static_cast<WebkitWebView*>(data);
}

gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                        WebKitPolicyDecisionType type, gpointer self) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;  // WebKit's own choice
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    g_object_ref(decision);  // the owner may drop the view while it is asked
    bool use = viewOf(self)->onNavigation(uri ? uri : "",
                                          type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION,
                                          webkit_navigation_action_is_user_gesture(action),
                                          webkit_navigation_action_is_redirect(action));
    if (use) {
        webkit_policy_decision_use(decision);
    } else {
        webkit_policy_decision_ignore(decision);
    }
    g_object_unref(decision);
    return TRUE;
}

void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
    if (event == WEBKIT_LOAD_STARTED) viewOf(self)->onLoadStarted();
    if (event == WEBKIT_LOAD_FINISHED) viewOf(self)->onLoadFinished();
}

// Handled here, so WebKit does not load its error page (whose finish would look like a page).
gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, char* failingUri, GError* error,
                      gpointer self) {
    viewOf(self)->onLoadFailed(failingUri ? failingUri : "", error);
    return TRUE;
}

void onProcessGone(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self) {
    viewOf(self)->onProcessGone();
}

void onTitle(GObject*, GParamSpec*, gpointer self) {
    viewOf(self)->onTitle();
}

// An ad has no use for "Back", "Reload" or "Open Link in New Window".
gboolean onContextMenu(WebKitWebView*, WebKitContextMenu*, WebKitHitTestResult*, gpointer) {
    return TRUE;
}

struct TitleRead {
    std::weak_ptr<char> alive;
    WebkitWebView* view;
    std::uint64_t load;
};

void onTitleEvaluated(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<TitleRead> read(static_cast<TitleRead*>(data));
    GError* error = nullptr;
    JSCValue* value =
        webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
    if (!read->alive.expired()) {
        char* title = value ? jsc_value_to_string(value) : nullptr;
        read->view->onTitleRead(read->load, title, error ? error->message : "no title");
        g_free(title);
    }
    if (value) g_object_unref(value);
    g_clear_error(&error);
}

gboolean placeChild(GtkOverlay* overlay, GtkWidget* child, GdkRectangle* allocation, gpointer) {
    auto* view = viewOf(g_object_get_data(G_OBJECT(child), kViewKey));
    if (!view) return FALSE;
    return view->place(gtk_widget_get_width(GTK_WIDGET(overlay)),
                       gtk_widget_get_height(GTK_WIDGET(overlay)), allocation);
}

/// One handler per overlay places every view in it, so views follow each resize.
void ensurePlacer(GtkOverlay* overlay) {
    if (g_object_get_data(G_OBJECT(overlay), kPlacerKey)) return;
    g_signal_connect(overlay, "get-child-position", G_CALLBACK(placeChild), nullptr);
    g_object_set_data(G_OBJECT(overlay), kPlacerKey, GINT_TO_POINTER(1));
}

}  // namespace

WebkitWebView::WebkitWebView(GtkOverlay* overlay, GtkWidget* related, LaunchGate* gate)
    : gate_(gate) {
    widget_ = related ? GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view",
                                                WEBKIT_WEB_VIEW(related), nullptr))
                      : webkit_web_view_new();
    g_object_ref_sink(widget_);
    g_object_set_data(G_OBJECT(widget_), kViewKey, this);
    gtk_widget_set_visible(widget_, FALSE);
    g_signal_connect(widget_, "decide-policy", G_CALLBACK(onDecidePolicy), this);
    g_signal_connect(widget_, "load-changed", G_CALLBACK(onLoadChanged), this);
    g_signal_connect(widget_, "load-failed", G_CALLBACK(::glintory::platform::onLoadFailed), this);
    g_signal_connect(widget_, "notify::title", G_CALLBACK(::glintory::platform::onTitle), this);
    g_signal_connect(widget_, "context-menu", G_CALLBACK(onContextMenu), this);
    g_signal_connect(widget_, "web-process-terminated",
                     G_CALLBACK(::glintory::platform::onProcessGone), this);

    zoom_ = StageFit::forWidget(gtk_widget_get_width(GTK_WIDGET(overlay)),
                                gtk_widget_get_height(GTK_WIDGET(overlay)))
                .scale;
    webkit_web_view_set_zoom_level(WEBKIT_WEB_VIEW(widget_), zoom_);
    ensurePlacer(overlay);
    gtk_overlay_add_overlay(overlay, widget_);
}

WebkitWebView::~WebkitWebView() {
    g_signal_handlers_disconnect_by_data(widget_, this);
    g_object_set_data(G_OBJECT(widget_), kViewKey, nullptr);
    webkit_web_view_stop_loading(WEBKIT_WEB_VIEW(widget_));
    if (GtkWidget* parent = gtk_widget_get_parent(widget_)) {
        gtk_overlay_remove_overlay(GTK_OVERLAY(parent), widget_);
    }
    g_object_unref(widget_);
}

bool WebkitWebView::load(const std::string& url) {
    if (!isWebAddress(url)) return false;
    auto* view = WEBKIT_WEB_VIEW(widget_);
    webkit_web_view_load_uri(view, url.c_str());
    userLoad_ = false;
    // WebKit's own spelling of the address, as its navigation will carry it.
    const char* active = webkit_web_view_get_uri(view);
    requested_.push_back(active ? active : url);
    if (requested_.size() > kRequestsKept) requested_.pop_front();
    return true;
}

void WebkitWebView::stopLoading() {
    webkit_web_view_stop_loading(WEBKIT_WEB_VIEW(widget_));
}

std::string WebkitWebView::url() const {
    const char* uri = webkit_web_view_get_uri(WEBKIT_WEB_VIEW(widget_));
    return uri ? uri : "";
}

void WebkitWebView::setRect(const WebViewRect& rect) {
    rect_ = rect;
    setVisible(visible_);
}

void WebkitWebView::setVisible(bool visible) {
    visible_ = visible;
    gtk_widget_set_visible(widget_, visible_ && rect_.width > 0 && rect_.height > 0);
    if (GtkWidget* parent = gtk_widget_get_parent(widget_)) gtk_widget_queue_allocate(parent);
}

bool WebkitWebView::place(int width, int height, GdkRectangle* allocation) {
    StageFit fit = StageFit::forWidget(width, height);
    rt::Rect at = fit.toWidget(rt::Rect{rect_.x, rect_.y, rect_.width, rect_.height});
    // Edges rounded on their own, so views side by side stay side by side.
    int left = static_cast<int>(std::lround(at.x));
    int top = static_cast<int>(std::lround(at.y));
    *allocation = {left, top, static_cast<int>(std::lround(at.right())) - left,
                   static_cast<int>(std::lround(at.bottom())) - top};
    if (fit.scale != zoom_) {
        zoom_ = fit.scale;
        webkit_web_view_set_zoom_level(WEBKIT_WEB_VIEW(widget_), zoom_);
    }
    return true;
}

bool WebkitWebView::shown() const {
    return visible_ && rect_.width > 0 && rect_.height > 0 && gtk_widget_get_mapped(widget_);
}

bool WebkitWebView::onNavigation(const std::string& url, bool newWindow, bool userGesture,
                                 bool redirect) {
    // A page's script navigation looks like the owner's load: only the addresses asked for
    // pass unasked, each once.
    if (!newWindow) {
        auto mine = std::find(requested_.begin(), requested_.end(), url);
        if (mine != requested_.end()) {
            requested_.erase(requested_.begin(), mine + 1);  // WebKit asks in order
            return true;
        }
    }
    // Only the user's click on a view on screen (or a redirect of what it led to) may take a
    // page to the browser: a page's timer or a hidden view opening it is refused by the gate.
    const bool user = (userGesture || (redirect && userLoad_)) && shown();
    bool allowed = true;
    if (events_.navigating) {
        std::weak_ptr<char> alive = alive_;
        auto navigating = events_.navigating;  // the owner may replace its events while asked
        LaunchGate::PageNavigation asking(gate_, user);
        allowed = navigating(url);
        if (alive.expired()) return false;
    }
    if (allowed && !newWindow) userLoad_ = user;
    // There are no other windows: a window the owner lets open loads in this view.
    if (allowed && newWindow) {
        load(url);
        return false;
    }
    return allowed;
}

void WebkitWebView::onLoadStarted() {
    ++load_;
    failed_ = false;
}

void WebkitWebView::onLoadFinished() {
    if (failed_) return;
    int status = 0;
    if (WebKitWebResource* page = webkit_web_view_get_main_resource(WEBKIT_WEB_VIEW(widget_))) {
        if (WebKitURIResponse* response = webkit_web_resource_get_response(page)) {
            status = static_cast<int>(webkit_uri_response_get_status_code(response));
        }
    }
    if (status >= 400) {
        failed_ = true;
        if (auto failed = events_.loadFailed) failed(url(), "HTTP " + std::to_string(status));
        return;
    }
    // WebKit may tell the title only after the finish: read it from the page first.
    webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(widget_), "document.title", -1, kWorld,
                                        nullptr, nullptr, onTitleEvaluated,
                                        new TitleRead{alive_, this, load_});
}

void WebkitWebView::onTitleRead(std::uint64_t load, const char* title, const char* error) {
    if (load != load_ || failed_) return;  // another load began meanwhile
    if (!title) {
        failed_ = true;
        if (auto failed = events_.loadFailed) failed(url(), error);
        return;
    }
    std::weak_ptr<char> alive = alive_;
    setTitle(title);
    if (alive.expired() || load != load_) return;
    if (auto complete = events_.loadComplete) complete(url());
}

void WebkitWebView::onLoadFailed(const std::string& url, GError* error) {
    failed_ = true;
    // A load replaced by another or stopped is the owner's doing, not a failure.
    if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED)) return;
    if (auto failed = events_.loadFailed) failed(url, error ? error->message : "load failed");
}

// All views share the process: when it ends, every page is gone until loaded again.
void WebkitWebView::onProcessGone() {
    ++load_;  // a title read in flight will not answer
    failed_ = true;
    if (url().empty()) return;
    if (auto failed = events_.loadFailed) failed(url(), "the web process ended");
}

void WebkitWebView::onTitle() {
    const char* title = webkit_web_view_get_title(WEBKIT_WEB_VIEW(widget_));
    setTitle(title ? title : "");
}

void WebkitWebView::setTitle(const std::string& title) {
    if (title == title_) return;
    title_ = title;
    if (auto changed = events_.titleChanged) changed(title_);
}

WebkitWebViewFactory::~WebkitWebViewFactory() {
    if (newest_)
        g_object_remove_weak_pointer(G_OBJECT(newest_), reinterpret_cast<gpointer*>(&newest_));
}

std::shared_ptr<WebView> WebkitWebViewFactory::create() {
    auto view = std::make_shared<WebkitWebView>(overlay_, newest_, gate_);
    if (newest_)
        g_object_remove_weak_pointer(G_OBJECT(newest_), reinterpret_cast<gpointer*>(&newest_));
    newest_ = view->widget();
    g_object_add_weak_pointer(G_OBJECT(newest_), reinterpret_cast<gpointer*>(&newest_));
    return view;
}

}  // namespace glintory::platform
