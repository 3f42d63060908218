/* kk-fakeinput: keys and a pointer for the end-to-end tests under KWin, through
 * KWin's fake input protocol (offered to every client when KWin runs with
 * KWIN_WAYLAND_NO_PERMISSION_CHECKS=1). It keeps one connection for its whole
 * run. Commands come one a line on standard input:
 *
 *   move X Y                  the pointer to (X, Y) of the output layout, in
 *                             layout (logical) pixels, fractions allowed
 *   press B | release B       B is left, right or middle
 *   keys KEY...               each key pressed and released: xkb keysym names
 *                             (Return, Escape, 9, u), ctrl+KEY with Control held
 *   type TEXT                 the rest of the line typed, character by character
 *
 * Each is answered with "ok" once KWin has handled it (a round trip after the
 * last event), or "error" when it cannot be done. Keys are pressed by their
 * evdev codes, found in the keymap that KWin builds from the same default xkb
 * names (it reads no layout of the user's: the home is a scratch one). */
#include <linux/input-event-codes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include "fake-input-client-protocol.h"

static struct org_kde_kwin_fake_input* fake;
static struct wl_display* display;
static struct xkb_keymap* keymap;

static void add_global(void* data, struct wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    (void)data;
    if (strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4)
        fake = wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4);
}

static void remove_global(void* data, struct wl_registry* registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = {add_global, remove_global};

/* A pause between keys, as a person's typing has (and wtype's under sway). */
static void pause_ms(long ms)
{
    struct timespec t = {0, ms * 1000000L};
    nanosleep(&t, NULL);
}

static int button_code(const char* name)
{
    if (strcmp(name, "left") == 0)
        return BTN_LEFT;
    if (strcmp(name, "right") == 0)
        return BTN_RIGHT;
    if (strcmp(name, "middle") == 0)
        return BTN_MIDDLE;
    return -1;
}

/* The evdev code of a key that gives SYM on the first layout, and whether
 * Shift is needed for it (its second level); -1 when no key gives it. */
static int key_for(xkb_keysym_t sym, int* shift)
{
    const xkb_keycode_t min = xkb_keymap_min_keycode(keymap), max = xkb_keymap_max_keycode(keymap);
    for (xkb_level_index_t level = 0; level < 2; ++level) {
        for (xkb_keycode_t kc = min; kc <= max; ++kc) {
            const xkb_keysym_t* syms = NULL;
            if (xkb_keymap_key_get_syms_by_level(keymap, kc, 0, level, &syms) == 1 && syms[0] == sym) {
                *shift = (int)level;
                return (int)kc - 8; /* xkb keycodes are evdev codes plus 8 */
            }
        }
    }
    return -1;
}

static int roundtrip(void)
{
    return wl_display_roundtrip(display) < 0 ? -1 : 0;
}

static int key_event(int code, int pressed)
{
    org_kde_kwin_fake_input_keyboard_key(fake, (uint32_t)code,
                                         pressed ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
    return roundtrip();
}

/* One keystroke: SYM with Control and or Shift held. */
static int stroke(xkb_keysym_t sym, int ctrl)
{
    int shift = 0;
    const int code = key_for(sym, &shift);
    if (code < 0)
        return -1;
    if ((ctrl && key_event(KEY_LEFTCTRL, 1) < 0) || (shift && key_event(KEY_LEFTSHIFT, 1) < 0))
        return -1;
    if (key_event(code, 1) < 0 || key_event(code, 0) < 0)
        return -1;
    if ((shift && key_event(KEY_LEFTSHIFT, 0) < 0) || (ctrl && key_event(KEY_LEFTCTRL, 0) < 0))
        return -1;
    pause_ms(40);
    return 0;
}

static int do_keys(char* names)
{
    for (char* name = strtok(names, " \t\n"); name != NULL; name = strtok(NULL, " \t\n")) {
        int ctrl = 0;
        if (strncmp(name, "ctrl+", 5) == 0) {
            ctrl = 1;
            name += 5;
        }
        const xkb_keysym_t sym = xkb_keysym_from_name(name, XKB_KEYSYM_NO_FLAGS);
        if (sym == XKB_KEY_NoSymbol || stroke(sym, ctrl) < 0) {
            fprintf(stderr, "kk-fakeinput: no key for %s\n", name);
            return -1;
        }
    }
    return 0;
}

static int do_type(const char* text)
{
    for (const unsigned char* c = (const unsigned char*)text; *c != '\0' && *c != '\n'; ++c) {
        const xkb_keysym_t sym = xkb_utf32_to_keysym(*c);
        if (*c >= 0x80 || sym == XKB_KEY_NoSymbol || stroke(sym, 0) < 0) {
            fprintf(stderr, "kk-fakeinput: cannot type %c\n", *c);
            return -1;
        }
    }
    return 0;
}

static int do_line(char* line)
{
    char verb[16] = "", arg[16] = "";
    double x = 0, y = 0;
    if (strncmp(line, "keys ", 5) == 0)
        return do_keys(line + 5);
    if (strncmp(line, "type ", 5) == 0)
        return do_type(line + 5);
    if (sscanf(line, "move %lf %lf", &x, &y) == 2 && x >= 0 && y >= 0) {
        org_kde_kwin_fake_input_pointer_motion_absolute(fake, wl_fixed_from_double(x), wl_fixed_from_double(y));
        return roundtrip();
    }
    if (sscanf(line, "%15s %15s", verb, arg) == 2 && button_code(arg) >= 0 &&
        (strcmp(verb, "press") == 0 || strcmp(verb, "release") == 0)) {
        org_kde_kwin_fake_input_button(fake, (uint32_t)button_code(arg),
                                       strcmp(verb, "press") == 0 ? WL_POINTER_BUTTON_STATE_PRESSED
                                                                  : WL_POINTER_BUTTON_STATE_RELEASED);
        return roundtrip();
    }
    return -1;
}

int main(void)
{
    display = wl_display_connect(NULL);
    if (display == NULL) {
        fprintf(stderr, "kk-fakeinput: no Wayland display\n");
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    wl_display_roundtrip(display);
    if (fake == NULL) {
        fprintf(stderr, "kk-fakeinput: the compositor offers no fake input (version 4)\n");
        return 1;
    }
    struct xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const struct xkb_rule_names names = {NULL, NULL, NULL, NULL, NULL};
    keymap = context ? xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS) : NULL;
    if (keymap == NULL) {
        fprintf(stderr, "kk-fakeinput: no keymap\n");
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(fake, "kk-fakeinput", "end-to-end tests");
    if (roundtrip() < 0)
        return 1;
    printf("ok\n");
    fflush(stdout);

    char line[1024];
    while (fgets(line, sizeof line, stdin) != NULL) {
        if (do_line(line) < 0) {
            fprintf(stderr, "kk-fakeinput: cannot do: %s", line);
            printf("error\n");
        } else {
            printf("ok\n");
        }
        fflush(stdout);
    }
    org_kde_kwin_fake_input_destroy(fake);
    wl_display_roundtrip(display);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    wl_display_disconnect(display);
    return 0;
}
