/*
 * Plays whole games between real windows in one process, talking over the loopback port. The
 * server command has to come before the connect command, which needs a listener to reach.
 * MessageBoxRecorder keeps the texts of message boxes in order, and tests use their number,
 * netActive and the dot counts to tell how far the workers have got. Tests that end a game call
 * waitForNetWorker before they rely on what a finished worker leaves behind.
 */
#include "net/net_worker.h"
#include "net_game_support.h"
#include "platform/message_box.h"

#include <gtest/gtest.h>

namespace {

// MF_ENABLED is 0, so an enabled item leaves nothing under this mask, while grayed and disabled
// remain two distinct values.
constexpr UINT kEnableBits = MF_GRAYED | MF_DISABLED;

struct MenuRow {
    UINT id;
    UINT server;
    UINT client;
};

// The two roles differ in the last two rows alone: the command that started the role is disabled,
// and the opposite one is grayed.
constexpr MenuRow kNetworkMenu[] = {
    {40011, MF_GRAYED, MF_GRAYED},     {40013, MF_GRAYED, MF_GRAYED},
    {40014, MF_DISABLED, MF_DISABLED}, {40015, MF_GRAYED, MF_GRAYED},
    {40016, MF_GRAYED, MF_GRAYED},     {40022, MF_GRAYED, MF_GRAYED},
    {40028, MF_GRAYED, MF_DISABLED},   {40027, MF_DISABLED, MF_GRAYED},
};

// Besides the table, the check mark must sit on the command of the current role and not on the
// other; 40030 has to stay enabled, as it is the way out of the game.
void expectNetworkMenu(COrvaneMainWnd& window, bool server) {
    for (const MenuRow& row : kNetworkMenu) {
        EXPECT_EQ(menuState(window, row.id) & kEnableBits, server ? row.server : row.client)
            << row.id;
    }
    EXPECT_EQ(menuState(window, 40027) & MF_CHECKED, server ? MF_CHECKED : 0u);
    EXPECT_EQ(menuState(window, 40028) & MF_CHECKED, server ? 0u : MF_CHECKED);
    EXPECT_EQ(menuState(window, 40030) & kEnableBits, MF_ENABLED);
    EXPECT_EQ(menuState(window, 40017) & kEnableBits, MF_GRAYED);
}

void expectIdle(COrvaneMainWnd& window) {
    EXPECT_EQ(window.netActive, 0);
    EXPECT_EQ(window.GetWindowText(), "Orvane 0.73");
    for (const MenuRow& row : kNetworkMenu) {
        EXPECT_EQ(menuState(window, row.id) & kEnableBits, MF_ENABLED) << row.id;
    }
    EXPECT_EQ(menuState(window, 40027) & MF_CHECKED, 0u);
    EXPECT_EQ(menuState(window, 40028) & MF_CHECKED, 0u);
}

// Two windows in one process: the server and its client over loopback.
class TwoWindows : public testing::Test {
protected:
    void SetUp() override {
        // The server must be listening before the client connects. The two boxes are the waiting
        // message and the notice that someone connected; after them both workers must be marked
        // active before a test begins.
        becomeServer(*server);
        connectWithDefaults(*client);
        ASSERT_TRUE(boxes.waitForCount(2, 10s));
        ASSERT_TRUE(waitFor([&] { return server->netActive == 1 && client->netActive == 1; }));
    }

    // A dot of the side to move, and the wait until the other side has it.
    void play(COrvaneMainWnd& mover, COrvaneMainWnd& other, int x, int y) {
        // Counted before the click, so that the arrival shows as exactly one more dot on the other
        // board.
        const int32_t before = dotCountOf(other);
        // A click made while pending is set would be dropped. The mover may still be taking in the
        // other side's last dot, hence the wait.
        ASSERT_TRUE(waitFor([&] { return mover.board.pending == 0; }));
        clickNode(mover, x, y);
        ASSERT_NE(colorAt(mover, x, y), 0);
        ASSERT_TRUE(waitFor([&] { return dotCountOf(other) == before + 1; })) << x << "," << y;
        ASSERT_EQ(colorAt(other, x, y), colorAt(mover, x, y)) << x << "," << y;
    }

    // Declared first and so destroyed last: the recorder is still there while both windows close.
    MessageBoxRecorder boxes;
    TestWindow server;
    TestWindow client;
};

TEST_F(TwoWindows, StartSetsTitlesMenusAndFlags) {
    const std::vector<std::string> texts = boxes.texts();
    ASSERT_EQ(texts.size(), 2u);
    // Finding the text at position 0 is a prefix test; the address that follows depends on the
    // machine.
    EXPECT_EQ(texts[0].rfind("Ждём подключений \n к порту 2008 \n на адрес ", 0), 0u);
    EXPECT_EQ(texts[1], "Кто-то подключился...\n");
    EXPECT_EQ(server->GetWindowText(), "Orvane 0.73 | server ");
    // The client's title may change a little after netActive does, so it is waited for.
    EXPECT_TRUE(waitFor([&] { return client->GetWindowText() == "Orvane 0.73 | client"; }));
    expectNetworkMenu(*server, true);
    expectNetworkMenu(*client, false);
    EXPECT_EQ(server->board.playerCount, 2);
    // The client starts out waiting, since the first dot belongs to the server.
    EXPECT_EQ(client->board.pending, 1);
}

// The server's dots at (10, 9), (9, 10), (11, 10) and (10, 11) surround the client's dot at (10,
// 10). The client's dots at (20, 20) and (21, 20) merely pass the turn, far from the ring.
TEST_F(TwoWindows, TurnsAlternateAndBothBoardsAgreeOnColoursAndCaptures) {
    // The client may not move before the server's first dot.
    clickNode(*client, 3, 3);
    EXPECT_EQ(dotCountOf(*client), 0);

    play(*server, *client, 10, 9);
    EXPECT_EQ(colorAt(*client, 10, 9), 1);
    clickNode(*server, 4, 4); // out of turn
    EXPECT_EQ(dotCountOf(*server), 1);

    play(*client, *server, 10, 10);
    EXPECT_EQ(colorAt(*server, 10, 10), 2);
    play(*server, *client, 9, 10);
    play(*client, *server, 20, 20);
    play(*server, *client, 11, 10);
    play(*client, *server, 21, 20);
    play(*server, *client, 10, 11); // closes the ring round (10, 10)

    // A captured dot keeps its colour with the sign turned: 2 becomes -2. A message carries a
    // position but no captures, so the two boards must work them out alike.
    EXPECT_EQ(colorAt(*server, 10, 10), -2);
    EXPECT_EQ(colorAt(*client, 10, 10), -2);
    EXPECT_EQ(enclosureCountOf(*server), 1);
    EXPECT_EQ(enclosureCountOf(*client), 1);
    // Taken after the helper calls above, which lock boardLock themselves, and held together so
    // that neither board changes during the comparison.
    std::lock_guard serverLock(server->boardLock);
    std::lock_guard clientLock(client->boardLock);
    EXPECT_EQ(server->board.grid.cells(), client->board.grid.cells());
}

TEST_F(TwoWindows, DisconnectOnOneSideEndsTheGameOnBoth) {
    play(*server, *client, 5, 5);
    server->menu.Choose(40030);
    expectIdle(*server);
    waitForNetWorker(*server);
    // The client waits for the server's next dot; its peer has gone.
    clickNode(*client, 6, 6);
    ASSERT_TRUE(boxes.waitForCount(3, 10s));
    EXPECT_EQ(boxes.texts()[2], "Отключился");
    EXPECT_TRUE(waitFor([&] { return client->netActive == 0; }));
    waitForNetWorker(*client);
    expectIdle(*client);
    // The client's click at (6, 6) did not reach the server's board.
    EXPECT_EQ(dotCountOf(*server), 1);
}

TEST_F(TwoWindows, ASecondServerGameStartsAfterADisconnect) {
    play(*server, *client, 5, 5);
    client->menu.Choose(40030);
    server->menu.Choose(40030);
    // Both old workers must have finished before the port and the windows are used again.
    waitForNetWorker(*client);
    waitForNetWorker(*server);
    expectIdle(*server);
    expectIdle(*client);

    // A new game on both sides, as players would start one.
    server->menu.Choose(40010);
    client->menu.Choose(40010);
    becomeServer(*server);
    connectWithDefaults(*client);
    // This text would mean that the second bind on the port had failed.
    for (const std::string& text : boxes.texts()) {
        EXPECT_NE(text, "Ошибка, связать сокет не смог.\n");
    }
    ASSERT_TRUE(waitFor([&] { return server->netActive == 1 && client->netActive == 1; }));
    expectNetworkMenu(*server, true);
    play(*server, *client, 7, 7);
}

TEST(NetworkGame, ASecondServerOnTheSamePortIsRefused) {
    MessageBoxRecorder boxes;
    TestWindow first;
    TestWindow second;
    becomeServer(*first);
    becomeServer(*second);
    const std::vector<std::string> texts = boxes.texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], "Ошибка, связать сокет не смог.\n");
    expectIdle(*second);
    ASSERT_TRUE(waitFor([&] { return first->netActive == 1; }));
    // Called directly because the menu item is disabled while the window is a server.
    first->OnBecomeServer();
    EXPECT_EQ(boxes.texts().back(), "Уже слушаем!\n");
}

TEST(NetworkGame, DisconnectWhileTheServerWaitsEndsItSilently) {
    MessageBoxRecorder boxes;
    TestWindow server;
    becomeServer(*server);
    ASSERT_TRUE(waitFor([&] { return server->netActive == 1; }));
    server->menu.Choose(40030);
    waitForNetWorker(*server);
    expectIdle(*server);
    EXPECT_EQ(boxes.texts().size(), 1u) << "only the waiting message";
    // The port is free again.
    SOCKET again = listenOnGamePort();
    EXPECT_NE(again, INVALID_SOCKET);
    closesocket(again);
}

TEST(NetworkGame, DisconnectWithNoGameStillResetsTitleAndMenu) {
    TestWindow window;
    // Leftovers are set by hand, so that the command has something to undo although no game was
    // running.
    window->menu.EnableMenuItem(40011, MF_GRAYED);
    window->menu.CheckMenuItem(40027, MF_CHECKED);
    window->SetWindowText("other");
    window->menu.Choose(40030);
    expectIdle(*window);
}

} // namespace
