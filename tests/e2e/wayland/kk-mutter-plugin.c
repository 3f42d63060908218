/* The test harness's hands inside mutter: a mutter plugin (loaded with
 * mutter --mutter-plugin=) in place of mutter's default one, which adds no
 * window effects and answers the Wayland tests (compositor_mutter.sh) on a
 * Unix socket, $XDG_RUNTIME_DIR/kk-mutter, one command a line:
 *
 *   move X Y            the pointer to layout point (X, Y)
 *   press B | release B a pointer button: left, right or middle
 *   keydown K | keyup K a key by its xkb keysym name or number (Return, a, 0x2e)
 *   windows             one line for each window shown: its title, then a tab,
 *                       "X Y W H" of its surface (buffer), a tab, and "X Y W H"
 *                       of its frame (the window as its client draws it)
 *   close REGEX         asks the first window shown whose title matches to
 *                       close, as the close button of mutter's own frames does
 *   grab PNG            a screenshot of the whole stage in the output's own pixels
 *
 * Each answer ends with a line "ok" (or "error: why"). Input goes through
 * mutter's own virtual input devices, the ones its remote desktop uses. An
 * input command is answered once mutter has handled its event, so that the
 * next step sees its effect: mutter hands an event that goes to a Wayland
 * client to no one after itself, so each input event is followed by a probe,
 * a virtual device added and removed at once, whose removal comes through
 * mutter's input thread after the event; the answer goes out once the seat
 * has seen the probe go. */
#include <cairo.h>
#include <gio/gio.h>
#include <gio/gunixsocketaddress.h>
#include <math.h>
#include <meta/compositor-mutter.h>
#include <meta/display.h>
#include <meta/meta-plugin.h>
#include <meta/window.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#define KK_TYPE_PLUGIN (kk_plugin_get_type())
G_DECLARE_FINAL_TYPE(KkPlugin, kk_plugin, KK, PLUGIN, MetaPlugin)

/* What an input command waits for: the event mutter handles for it. */
typedef struct {
    ClutterEventType type;
    double x, y;  /* motion */
    guint button; /* button events, clutter's numbering */
    guint keysym; /* key events */
} Expected;

typedef struct {
    GSocketConnection* connection;
    GDataInputStream* in;
} Client;

struct _KkPlugin {
    MetaPlugin parent;
    GSocketService* service;
    ClutterVirtualInputDevice *pointer, *keyboard;
    Client* waiting; /* the client whose input command waits for its event */
    Expected expected;
    guint timeout_id;
    guint probes_sent, probes_done; /* probe devices removed, and seen removed */
};

META_PLUGIN_DECLARE(KkPlugin, kk_plugin)

static KkPlugin* the_plugin;

static void read_next(Client* client);

static void reply(Client* client, const char* text)
{
    GOutputStream* out = g_io_stream_get_output_stream(G_IO_STREAM(client->connection));
    g_output_stream_write_all(out, text, strlen(text), NULL, NULL, NULL);
}

static void client_free(Client* client)
{
    if (the_plugin->waiting == client) {
        the_plugin->waiting = NULL;
        if (the_plugin->timeout_id)
            g_source_remove(the_plugin->timeout_id);
        the_plugin->timeout_id = 0;
    }
    g_object_unref(client->in);
    g_object_unref(client->connection);
    g_free(client);
}

/* The awaited event was handled (this runs once the event's dispatch is over). */
static gboolean event_done(gpointer data)
{
    Client* client = data;
    reply(client, "ok\n");
    read_next(client);
    return G_SOURCE_REMOVE;
}

/* While a client holds a grab (an open menu), mutter lets nothing past its own
 * handling of events, the probe's removal included: then the answer comes a
 * short while after the event, once the events queued before it are done. */
static gboolean event_lost(gpointer data)
{
    KkPlugin* self = data;
    Client* client = self->waiting;
    self->waiting = NULL;
    self->timeout_id = 0;
    self->probes_done = self->probes_sent;
    g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, event_done, client, NULL);
    return G_SOURCE_REMOVE;
}

static gboolean matches(const Expected* want, const ClutterEvent* event)
{
    if (clutter_event_type(event) != want->type)
        return FALSE;
    switch (want->type) {
    case CLUTTER_MOTION: {
        float x, y;
        clutter_event_get_coords(event, &x, &y);
        return fabs(x - want->x) < 0.01 && fabs(y - want->y) < 0.01;
    }
    case CLUTTER_BUTTON_PRESS:
    case CLUTTER_BUTTON_RELEASE: return clutter_event_get_button(event) == want->button;
    case CLUTTER_KEY_PRESS:
    case CLUTTER_KEY_RELEASE: return clutter_event_get_key_symbol(event) == want->keysym;
    default: return FALSE;
    }
}

/* Sees the events that mutter passes on after its own handling (those that go
 * to no client, as before the first window); the answer goes out from an idle
 * callback, once the events queued with it are done. */
static gboolean event_filter(const ClutterEvent* event, G_GNUC_UNUSED ClutterActor* target, gpointer data)
{
    KkPlugin* self = data;
    if (self->waiting && matches(&self->expected, event)) {
        Client* client = self->waiting;
        self->waiting = NULL;
        g_source_remove(self->timeout_id);
        self->timeout_id = 0;
        g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, event_done, client, NULL);
    }
    return CLUTTER_EVENT_PROPAGATE;
}

/* While a client holds a grab (an open menu), mutter lets no event past its
 * own handling, not even the probe's removal: the seat's signal for it tells
 * instead. The answer waits for every event queued before it. */
static void device_removed(G_GNUC_UNUSED ClutterSeat* seat, G_GNUC_UNUSED ClutterInputDevice* device, gpointer data)
{
    KkPlugin* self = data;
    if (++self->probes_done >= self->probes_sent && self->waiting) {
        Client* client = self->waiting;
        self->waiting = NULL;
        g_source_remove(self->timeout_id);
        self->timeout_id = 0;
        g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, event_done, client, NULL);
    }
}

static void await(KkPlugin* self, Client* client, Expected want)
{
    self->expected = want;
    self->waiting = client;
    self->timeout_id =
        g_timeout_add(300 * atoi(g_getenv("KK_E2E_SLOW") ? g_getenv("KK_E2E_SLOW") : "1"), event_lost, self);
}

static void probe(KkPlugin* self)
{
    ClutterSeat* seat = clutter_backend_get_default_seat(clutter_get_default_backend());
    self->probes_sent++;
    g_object_unref(clutter_seat_create_virtual_device(seat, CLUTTER_POINTER_DEVICE));
}

static guint keysym_of(const char* name)
{
    guint sym = xkb_keysym_from_name(name, XKB_KEYSYM_NO_FLAGS);
    if (sym == XKB_KEY_NoSymbol)
        sym = (guint)strtoul(name, NULL, 0);
    return sym;
}

static MetaDisplay* display_of(KkPlugin* self)
{
    return meta_plugin_get_display(META_PLUGIN(self));
}

/* The windows shown, in mutter's stacking order from the top. */
static GList* shown_windows(KkPlugin* self)
{
    GList* all = meta_display_list_all_windows(display_of(self));
    GSList* list = NULL;
    for (GList* l = all; l; l = l->next)
        list = g_slist_prepend(list, l->data);
    GSList* sorted = meta_display_sort_windows_by_stacking(display_of(self), list);
    GList* shown = NULL;
    for (GSList* l = sorted; l; l = l->next) {
        MetaWindow* w = l->data;
        if (meta_window_get_title(w) && meta_window_showing_on_its_workspace(w) && !meta_window_is_hidden(w))
            shown = g_list_prepend(shown, w); /* sorted runs from the bottom: prepending puts the top first */
    }
    g_slist_free(sorted);
    g_slist_free(list);
    g_list_free(all);
    return shown;
}

static void list_windows(KkPlugin* self, Client* client)
{
    GList* shown = shown_windows(self);
    GString* text = g_string_new(NULL);
    for (GList* l = shown; l; l = l->next) {
        MetaRectangle b, f;
        meta_window_get_buffer_rect(l->data, &b);
        meta_window_get_frame_rect(l->data, &f);
        g_string_append_printf(text, "%s\t%d %d %d %d\t%d %d %d %d\n", meta_window_get_title(l->data), b.x, b.y,
                               b.width, b.height, f.x, f.y, f.width, f.height);
    }
    g_string_append(text, "ok\n");
    reply(client, text->str);
    g_string_free(text, TRUE);
    g_list_free(shown);
}

static void close_window(KkPlugin* self, Client* client, const char* pattern)
{
    GRegex* regex = g_regex_new(pattern, 0, 0, NULL);
    GList* shown = shown_windows(self);
    MetaWindow* found = NULL;
    for (GList* l = shown; l && regex && !found; l = l->next)
        if (g_regex_match(regex, meta_window_get_title(l->data), 0, NULL))
            found = l->data;
    if (found)
        meta_window_delete(found, meta_display_get_current_time_roundtrip(display_of(self)));
    reply(client, found ? "ok\n" : "error: no such window\n");
    g_list_free(shown);
    if (regex)
        g_regex_unref(regex);
}

/* The stage painted again as the output shows it, without the pointer, at the
 * scale of the output (the stage's size is in layout pixels). */
static void grab(KkPlugin* self, Client* client, const char* path)
{
    ClutterStage* stage = CLUTTER_STAGE(meta_get_stage_for_display(display_of(self)));
    float w, h, scale = 1;
    clutter_actor_get_size(CLUTTER_ACTOR(stage), &w, &h);
    cairo_rectangle_int_t rect = {0, 0, (int)w, (int)h};
    GList* views = clutter_actor_peek_stage_views(CLUTTER_ACTOR(stage));
    if (views)
        scale = clutter_stage_view_get_scale(views->data);
    int pw = (int)ceilf(w * scale), ph = (int)ceilf(h * scale);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    GError* error = NULL;
    gboolean painted = clutter_stage_paint_to_buffer(
        stage, &rect, scale, cairo_image_surface_get_data(image), cairo_image_surface_get_stride(image),
        COGL_PIXEL_FORMAT_BGRA_8888_PRE, CLUTTER_PAINT_FLAG_NO_CURSORS, &error);
    cairo_surface_mark_dirty(image);
    if (!painted) {
        char* text = g_strdup_printf("error: %s\n", error ? error->message : "no picture");
        reply(client, text);
        g_free(text);
        g_clear_error(&error);
    } else if (cairo_surface_write_to_png(image, path) != CAIRO_STATUS_SUCCESS) {
        reply(client, "error: cannot write the picture\n");
    } else {
        reply(client, "ok\n");
    }
    cairo_surface_destroy(image);
}

/* Runs one command line; FALSE when the answer comes later (input commands). */
static gboolean run(KkPlugin* self, Client* client, char* line)
{
    char** words = g_strsplit(line, " ", 2);
    const char *command = words[0], *arg = words[1] ? words[1] : "";
    gboolean now = TRUE;
    guint64 t = g_get_monotonic_time();
    if (!strcmp(command, "move")) {
        Expected want = {.type = CLUTTER_MOTION};
        if (sscanf(arg, "%lf %lf", &want.x, &want.y) == 2) {
            await(self, client, want);
            clutter_virtual_input_device_notify_absolute_motion(self->pointer, t, want.x, want.y);
            probe(self);
            now = FALSE;
        }
    } else if (!strcmp(command, "press") || !strcmp(command, "release")) {
        gboolean press = !strcmp(command, "press");
        /* Clutter's button numbers (left 1, middle 2, right 3), which mutter
         * turns into evdev's. */
        Expected want = {.type = press ? CLUTTER_BUTTON_PRESS : CLUTTER_BUTTON_RELEASE,
                         .button = !strcmp(arg, "left")    ? 1
                                   : !strcmp(arg, "right") ? 3
                                                           : 2};
        await(self, client, want);
        clutter_virtual_input_device_notify_button(
            self->pointer, t, want.button, press ? CLUTTER_BUTTON_STATE_PRESSED : CLUTTER_BUTTON_STATE_RELEASED);
        probe(self);
        now = FALSE;
    } else if (!strcmp(command, "keydown") || !strcmp(command, "keyup")) {
        gboolean down = !strcmp(command, "keydown");
        Expected want = {.type = down ? CLUTTER_KEY_PRESS : CLUTTER_KEY_RELEASE, .keysym = keysym_of(arg)};
        await(self, client, want);
        clutter_virtual_input_device_notify_keyval(self->keyboard, t, want.keysym,
                                                   down ? CLUTTER_KEY_STATE_PRESSED : CLUTTER_KEY_STATE_RELEASED);
        probe(self);
        now = FALSE;
    } else if (!strcmp(command, "windows")) {
        list_windows(self, client);
    } else if (!strcmp(command, "close")) {
        close_window(self, client, arg);
    } else if (!strcmp(command, "grab")) {
        grab(self, client, arg);
    } else {
        reply(client, "error: unknown command\n");
    }
    g_strfreev(words);
    return now;
}

static void line_read(GObject* source, GAsyncResult* result, gpointer data)
{
    Client* client = data;
    char* line = g_data_input_stream_read_line_finish(G_DATA_INPUT_STREAM(source), result, NULL, NULL);
    if (!line) {
        client_free(client);
        return;
    }
    gboolean now = run(the_plugin, client, line);
    g_free(line);
    if (now)
        read_next(client);
}

static void read_next(Client* client)
{
    g_data_input_stream_read_line_async(client->in, G_PRIORITY_DEFAULT, NULL, line_read, client);
}

static gboolean incoming(G_GNUC_UNUSED GSocketService* service, GSocketConnection* connection,
                         G_GNUC_UNUSED GObject* source, G_GNUC_UNUSED gpointer data)
{
    Client* client = g_new0(Client, 1);
    client->connection = g_object_ref(connection);
    client->in = g_data_input_stream_new(g_io_stream_get_input_stream(G_IO_STREAM(connection)));
    read_next(client);
    return TRUE;
}

static gboolean add_filter(gpointer data)
{
    clutter_event_add_filter(NULL, event_filter, NULL, data);
    return G_SOURCE_REMOVE;
}

static void start(MetaPlugin* plugin)
{
    KkPlugin* self = KK_PLUGIN(plugin);
    the_plugin = self;
    /* Layout pixels apart from the output's own, as sway's are, so that an
     * output can be scaled by 1.5 or 2 over the same layout (mutter's setting
     * for it; the harness gives mutter settings of its own, in memory). */
    GSettings* settings = g_settings_new("org.gnome.mutter");
    const char* features[] = {"scale-monitor-framebuffer", NULL};
    g_settings_set_strv(settings, "experimental-features", features);
    g_object_unref(settings);
    ClutterActor* stage = meta_get_stage_for_display(display_of(self));
    ClutterColor backdrop = {0x40, 0x48, 0x58, 0xff};
    clutter_actor_set_background_color(stage, &backdrop);
    clutter_actor_show(stage);

    ClutterSeat* seat = clutter_backend_get_default_seat(clutter_get_default_backend());
    self->pointer = clutter_seat_create_virtual_device(seat, CLUTTER_POINTER_DEVICE);
    self->keyboard = clutter_seat_create_virtual_device(seat, CLUTTER_KEYBOARD_DEVICE);
    g_idle_add(add_filter, self);
    g_signal_connect(seat, "device-removed", G_CALLBACK(device_removed), self);

    char* path = g_build_filename(g_get_user_runtime_dir(), "kk-mutter", NULL);
    unlink(path);
    GSocketAddress* address = g_unix_socket_address_new(path);
    GError* error = NULL;
    self->service = g_socket_service_new();
    if (!g_socket_listener_add_address(G_SOCKET_LISTENER(self->service), address, G_SOCKET_TYPE_STREAM,
                                       G_SOCKET_PROTOCOL_DEFAULT, NULL, NULL, &error))
        g_error("kk-mutter: cannot listen on %s: %s", path, error->message);
    g_signal_connect(self->service, "incoming", G_CALLBACK(incoming), self);
    g_socket_service_start(self->service);
    g_object_unref(address);
    g_free(path);
}

static void kk_plugin_class_init(KkPluginClass* klass)
{
    META_PLUGIN_CLASS(klass)->start = start;
}
static void kk_plugin_init(G_GNUC_UNUSED KkPlugin* self) { }
