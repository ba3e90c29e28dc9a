// destroy-window CLASS: waits (up to twenty seconds) for a top-level window
// whose WM_CLASS holds CLASS and destroys it as another X client would
// (XDestroyWindow), as some tools and crashed window managers do.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

namespace {

// Owns an xcb reply, which xcb allocates with malloc, so std::free releases it when the pointer
// goes out of scope.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// Asks for up to 256 32-bit units of WM_CLASS as a STRING, then tests whether wanted occurs
// anywhere in the raw bytes, so it can match text in either of the NUL-separated names; if the
// request fails, there is no reply and the result is false.
bool HasClass(xcb_connection_t* c, xcb_window_t window, const std::string& wanted) {
    Reply<xcb_get_property_reply_t> property(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256),
                               nullptr),
        &std::free);
    if (!property) return false;
    const int length = xcb_get_property_value_length(property.get());
    const std::string value(static_cast<const char*>(xcb_get_property_value(property.get())),
                            static_cast<std::size_t>(length));
    return value.find(wanted) != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: destroy-window CLASS\n", stderr);
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fputs("destroy-window: cannot connect to the display\n", stderr);
        return 2;
    }
    // Only the first screen's root is searched.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // 400 tries with a 50 ms sleep after each gives the twenty seconds: 400 × 50 = 20000 ms.
    for (int tries = 0; tries < 400; ++tries) {
        // Only direct children of the root are examined; if the query fails, count is 0 and the
        // loop tries again.
        Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr), &std::free);
        const xcb_window_t* children = tree ? xcb_query_tree_children(tree.get()) : nullptr;
        const int count = tree ? xcb_query_tree_children_length(tree.get()) : 0;
        for (int i = 0; i < count; ++i) {
            if (!HasClass(c, children[i], argv[1])) continue;
            // Checked, so it has been carried out when this program ends.
            if (xcb_generic_error_t* error = xcb_request_check(c, xcb_destroy_window_checked(c, children[i]))) {
                std::fprintf(stderr, "destroy-window: X error %d\n", error->error_code);
                std::free(error);
                return 1;
            }
            // Only the first matching child is destroyed before the program exits.
            xcb_disconnect(c);
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::fprintf(stderr, "destroy-window: no window of class %s appeared\n", argv[1]);
    return 1;
}
