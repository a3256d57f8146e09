#pragma once

namespace Qv {

// The host's call-backs that the platform bridge forwards to the current scene.
class OSHandlerDelegate {
public:
    virtual ~OSHandlerDelegate() = default;

    // A remote advertisement is available; the three strings come from the host unchanged.
    virtual void onRemoteAdExists(char const* first, char const* second, char const* third) = 0;
    // The store review page was opened.
    virtual void onReviewOpened() = 0;
    // A post to Twitter was made.
    virtual void onPostedTwitter() = 0;
    // A post to Facebook was made.
    virtual void onPostedFacebook() = 0;
    // A video advertisement was watched to the end.
    virtual void onAdVideoFinished() = 0;
    // No video advertisement could be shown.
    virtual void onAdVideoUnavailable() = 0;
    // Reserved: the application started.
    virtual void onLaunch() = 0;
    // Reserved: the application went to the background.
    virtual void onBackground() = 0;
    // Reserved: the application came back to the foreground.
    virtual void onForeground() = 0;
};

}  // namespace Qv
