// Backends that note, in one journal and in the order they come, what the game asks of the sim
// backends they stand in front of: the application host, stores, plain requests, web views,
// text files and sounds.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/backends.h"
#include "support/forwarding_store.h"

namespace glintory::test {

/// What was asked, one entry each ("open tarn", "get /install/tarn_install.php"); a repeat of
/// the entry before it is noted once ("load sounds" for a run of sound loads).
struct BackendJournal {
    // Compares with the last entry only: A, A, B, A is kept as A, B, A, so runs collapse but a
    // later return to the same call still shows.
    void note(std::string entry) {
        if (entries.empty() || entries.back() != entry) entries.push_back(std::move(entry));
    }
    std::vector<std::string> entries;
};

/// The path of an address: "http://host:1/a/b.php?x=1" → "/a/b.php".
inline std::string pathOf(const std::string& url) {
    std::size_t scheme = url.find("://");
    std::size_t start = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    if (start == std::string::npos) return "/";
    // With the question mark at 21 this takes 21 - 13 = 8 characters. Without a query the count
    // comes from npos and is at least the remaining length, so substr runs to the end.
    return url.substr(start, url.find('?', start) - start);
}

// Each recorder refers to the backend it replaces and to the shared journal, so both must outlive
// it. Entries are written before the call is passed on, which keeps the order of asking even when
// an answer comes back at once.
class RecordingBackends {
public:
    /// Puts the recorders in front of `backends`' application host, stores, requests, web
    /// views, text files and sounds. The game must be gone before the recorders go.
    RecordingBackends(platform::Backends& backends, BackendJournal& journal)
        : backends_(backends),
          original_(backends),
          app_(*backends.app, journal),
          stores_(*backends.stores, journal),
          http_(*backends.http, journal),
          views_(*backends.webViews, journal),
          files_(*backends.textFiles, journal),
          audio_(*backends.audio, journal) {
        // The pointers are swapped only now that the member initialisers have read the real ones.
        // A recorder built after its own pointer was replaced would forward to itself.
        backends.app = &app_;
        backends.stores = &stores_;
        backends.http = &http_;
        backends.webViews = &views_;
        backends.textFiles = &files_;
        backends.audio = &audio_;
    }
    // Puts the whole struct back, so a change made meanwhile to a pointer that is not recorded
    // here is undone as well.
    ~RecordingBackends() { backends_ = original_; }
    // The installed pointers lead to the members of this very object, and a copy would restore the
    // same struct a second time.
    RecordingBackends(const RecordingBackends&) = delete;
    RecordingBackends& operator=(const RecordingBackends&) = delete;

private:
    struct App : platform::AppHost {
        App(platform::AppHost& inner, BackendJournal& j) : inner(inner), journal(j) {}
        void setEventHandlers(platform::AppEventHandlers handlers) override {
            // A set of handlers without `activate` counts as taking the handlers off. The test has
            // to precede the move below, which may leave the struct empty.
            journal.note(handlers.activate ? "events" : "events off");
            inner.setEventHandlers(std::move(handlers));
        }
        double frameRate() const override { return inner.frameRate(); }
        void setFrameRate(double fps) override { inner.setFrameRate(fps); }
        void quit(int code) override { inner.quit(code); }
        void setKeepAwake(bool on) override {
            journal.note(on ? "keep awake" : "may sleep");
            inner.setKeepAwake(on);
        }
        platform::AppHost& inner;
        BackendJournal& journal;
    };

    struct Store : ForwardingStore {
        Store(std::shared_ptr<platform::KeyValueStore> inner, BackendJournal& j)
            : ForwardingStore(std::move(inner)), journal(j) {}
        bool flush() override {
            // Asked before the flush is forwarded, because afterwards nothing may be pending. A
            // flush with nothing to write leaves no entry.
            if (hasPendingChanges()) journal.note("flush " + name());
            return ForwardingStore::flush();
        }
        BackendJournal& journal;
    };

    // The wrapping callback captures `this`, so the object must stay where it was built; it
    // reaches the journal through that pointer whenever a store is wrapped.
    struct Stores : platform::StoreProvider {
        Stores(platform::StoreProvider& inner, BackendJournal& j)
            : journal(j), wrapping(inner, [this](auto store) {
                  return std::make_shared<Store>(std::move(store), journal);
              }) {}
        std::shared_ptr<platform::KeyValueStore> open(const std::string& name) override {
            journal.note("open " + name);
            return wrapping.open(name);
        }
        BackendJournal& journal;
        WrappingStores wrapping;
    };

    struct Http : platform::HttpClient {
        Http(platform::HttpClient& inner, BackendJournal& j) : inner(inner), journal(j) {}
        platform::HttpRequestId send(platform::HttpRequest request,
                                     platform::HttpDone done) override {
            // Host, port and query are dropped, so expected entries do not depend on the server's
            // port or on changing parameters. The address is read before the request is moved
            // away.
            journal.note("get " + pathOf(request.url));
            return inner.send(std::move(request), std::move(done));
        }
        void cancel(platform::HttpRequestId id) override { inner.cancel(id); }
        platform::HttpClient& inner;
        BackendJournal& journal;
    };

    // Shares ownership of the real view but only refers to the journal, so a view the game still
    // holds must go before the journal does. Of its calls, only loads leave an entry.
    struct View : platform::WebView {
        View(std::shared_ptr<platform::WebView> inner, BackendJournal& j)
            : inner(std::move(inner)), journal(j) {}
        void setEvents(platform::WebViewEvents events) override {
            inner->setEvents(std::move(events));
        }
        bool load(const std::string& url) override {
            journal.note("load " + pathOf(url));
            return inner->load(url);
        }
        void stopLoading() override { inner->stopLoading(); }
        std::string url() const override { return inner->url(); }
        std::string title() const override { return inner->title(); }
        void setRect(const platform::WebViewRect& rect) override { inner->setRect(rect); }
        void setVisible(bool visible) override { inner->setVisible(visible); }
        bool visible() const override { return inner->visible(); }
        std::shared_ptr<platform::WebView> inner;
        BackendJournal& journal;
    };

    struct Views : platform::WebViewFactory {
        Views(platform::WebViewFactory& inner, BackendJournal& j) : inner(inner), journal(j) {}
        std::shared_ptr<platform::WebView> create() override {
            auto view = inner.create();
            // A null from the real factory is passed on as null instead of being wrapped, so the
            // game meets the same failure as without the recorder.
            return view ? std::make_shared<View>(std::move(view), journal) : nullptr;
        }
        platform::WebViewFactory& inner;
        BackendJournal& journal;
    };

    struct Files : platform::TextFiles {
        Files(platform::TextFiles& inner, BackendJournal& j) : inner(inner), journal(j) {}
        void load(const std::string& path,
                  std::function<void(std::optional<std::string>)> done) override {
            journal.note("read " + path);
            inner.load(path, std::move(done));
        }
        platform::TextFiles& inner;
        BackendJournal& journal;
    };

    struct Audio : platform::AudioDevice {
        Audio(platform::AudioDevice& inner, BackendJournal& j) : inner(inner), journal(j) {}
        std::shared_ptr<platform::AudioSound> load(const std::string& assetClass) override {
            // The sound's class is left out on purpose of the entry's text being equal for all
            // sounds: that is what lets a run of different loads collapse into one entry. Playing
            // is not noted.
            journal.note("load sounds");
            return inner.load(assetClass);
        }
        std::shared_ptr<platform::AudioChannel> play(const std::shared_ptr<platform::AudioSound>& s,
                                                     double startMs, double volume) override {
            return inner.play(s, startMs, volume);
        }
        platform::AudioDevice& inner;
        BackendJournal& journal;
    };

    platform::Backends& backends_;
    // Copied before the constructor body swaps the pointers, so it holds the real backends for the
    // destructor to put back.
    platform::Backends original_;
    App app_;
    Stores stores_;
    Http http_;
    Views views_;
    Files files_;
    Audio audio_;
};

}  // namespace glintory::test
