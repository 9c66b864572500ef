#pragma once

#include "board/board.h"
#include "computer/move_selection.h"
#include "platform/dock_list.h"
#include "platform/gdi.h"
#include "platform/menu.h"
#include "platform/sockets.h"
#include "platform/status_bar.h"
#include "platform/thread.h"
#include "platform/window.h"
#include "record/game_record.h"
#include "search/strong_computer.h"
#include "ui/turn_pane.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

struct AnalysisState;
struct ReviewState;
class ExternalEngine;
struct PonderState;
class StrongEngine;

// The strong computer's choice of a move, made with the board lock free.
using StrongPlayer = std::function<std::optional<StrongMove>(
    const StrongPosition&, const StrongLimits&, const std::atomic<bool>& stop)>;

class COrvaneMainWnd : public CFrameWnd {
public:
    COrvaneMainWnd();
    ~COrvaneMainWnd() override;

    CMenu menu;
    CStatusBar statusBar;
    Board board;
    SOCKET sock = INVALID_SOCKET;
    std::atomic<int32_t> netActive = 0;

    // The one board lock: every use of board by any thread holds it.
    std::mutex boardLock;
    // Notified, under boardLock, each time a dot has been placed and settled.
    std::condition_variable boardSettled;

    // Workers, kept so that closing can wait for them. The network commands
    // keep theirs in netThread.
    std::unique_ptr<CWinThread> replyThread;
    std::unique_ptr<CWinThread> computerOnlyThread;
    std::unique_ptr<CWinThread> netThread;

    // The computer player of both workers; tests may put a simpler one here.
    int (*computerPlayer)(Board&) = computerMove;

    // The strong computer, when chosen, plays instead of computerPlayer. It
    // thinks on a copy of the position with the board lock free; its move is
    // placed only if the game is still where it was.
    std::atomic<int32_t> strongComputer = 0;
    std::atomic<int32_t> thinkMs = 1000;
    // Everything but the thinking time; set before a worker starts.
    StrongLimits strongLimits;
    // The strong computer of the replies and the hint, and of the ponder,
    // whose tree a reply goes on with.
    std::shared_ptr<StrongEngine> strongEngine;
    // Its moves; tests may put a simpler player here.
    StrongPlayer strongPlayer;
    // Each worker's think ends early when its flag is set.
    std::atomic<bool> stopReply = false;
    std::atomic<bool> stopComputerOnly = false;
    // From the button release until the strong reply is placed or dropped.
    std::atomic<int32_t> strongReplyRunning = 0;
    // The same for the rule-based reply.
    std::atomic<int32_t> ruleReplyRunning = 0;
    // Set once the window closes: no think starts after it.
    std::atomic<bool> closing = false;

    // Another program's engine, when chosen, plays instead of ours on the
    // strong computer's workers (ui/external_engine_commands.cpp).
    std::unique_ptr<ExternalEngine> externalEngine;
    // The fields of its dialog as last confirmed, for the window's life.
    struct ExternalChoice {
        std::string program;
        std::string arguments;
        std::string protocol = "GTP";
        std::string moveMs = "1000";
    } externalChoice;
    // The computer's moves think on the strong workers: ours or the external one.
    bool strongWorkerChosen() const;

    int OnCreate();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnNewGame();
    void OnPlayWithComputer();
    void OnComputerOnly();
    void OnMarkLast();
    void OnPlayers1();
    void OnPlayers2();
    void OnPlayers3();
    void OnPlayers4();
    void OnHomePage();
    void OnTimer();
    void OnClose();
    void OnPaint();
    void OnConnect();
    void OnBecomeServer();
    void OnDisconnect();
    void OnSaveGame();
    void OnOpenGame();
    void OnStrongComputer();
    void OnThink300();
    void OnThink1000();
    void OnThink3000();
    void OnField36x29();
    void OnField39x32();
    void OnField30x30();
    void OnField25x25();
    void OnField20x20();
    void OnStandardRule();
    void OnStartCross();
    void OnRulesHelp();
    void OnGround();
    void OnResign();
    void OnExternalEngine();

    // Any thread but under no board lock: "заземлиться" and "сдаться" are
    // offered with 2 players, outside a network game, while the game is on.
    void showEndItems();

    // Before a network game, whose messages carry no field or rule: the game's
    // own field and rule, by a new game if another was chosen or the game is over.
    void useOwnFieldAndRule();

    // With boardLock held, right after a dot is placed: captures are made now,
    // before any other thread can act on the board.
    void settleDot();
    // The switching-off steps of computer-only play; any thread.
    void switchComputerOnlyOff();
    // Computer-only worker: waits until the window has painted after the paint
    // count `seen`, or the mode is off, or a short while has passed.
    void waitForPaint(uint64_t seen);
    uint64_t paintsDone();
    // Ends the think that `stop` belongs to; set under the board lock, so that
    // a think starting later sees whatever change asked for the stop.
    void stopThinking(std::atomic<bool>& stop);
    void stopAllThinking();
    // The process ends under the window (the display went): the reply and
    // computer-only workers stop and are waited for, so that neither outlives
    // the exit nor races it.
    void endWorkersAtExit();

    // The game's record: the board is always its current node. Every use
    // holds boardLock.
    GameRecord record;
    // The record's line beside the board.
    CDockList moveList;
    // With boardLock held, right after settleDot: the dot just placed is the
    // record's next move.
    void recordDot();
    // With boardLock held, right after the move was made on the board.
    void recordMove(const RecordMove& move);
    // With boardLock held: the board as it stands starts a new record.
    void startRecord();

    void OnUndoMove();
    void OnRedoMove();
    void OnRecordStart();
    void OnRecordBack();
    void OnRecordForward();
    void OnRecordEnd();
    void OnNextVariation();
    void OnPreviousVariation();
    void OnMoveNumbers();
    void OnMoveList();
    void OnMouseWheel(UINT flags, CPoint point);

    // The menu "анализ" (ui/analysis_commands.cpp): the hint, and analysis
    // mode, whose worker thinks about the position on the board until it is off.
    std::unique_ptr<AnalysisState> analysis;
    void OnHint();
    void OnAnalyze();
    // Stops both workers and the review's and waits for them: the window closes.
    void endAnalysisWorkers();

    // "анализ → оценить партию" (ui/review_commands.cpp): the strong computer
    // thinks about each position of the line; the dock beside the board then
    // shows the graph of the game and its mistakes.
    std::unique_ptr<ReviewState> review;
    void OnReviewGame();
    void OnReviewGraph();
    // Stops the review's worker and waits for it.
    void endReviewWorker();
    // The think a position of a review: "думать" once the player has chosen
    // it, else 0.3 s.
    int32_t reviewThinkMs() const;
    bool reviewRunning() const;
    // The review's timer: moves the bar, and at the worker's end keeps its values.
    void onReviewTimer();
    // "настройки → думать во время хода соперника" (ui/ponder_commands.cpp):
    // while the player is to move against the strong computer, its worker
    // thinks over the position on the board.
    std::unique_ptr<PonderState> ponder;
    void OnPonder();

protected:
    bool OnWndMsg(const WindowMessage& msg, LRESULT& result) override;

private:
    void setPlayers(UINT id, int32_t count);
    // showEndItems for a game that is or is not over; the caller may hold the board lock.
    void offerEndItems(bool over);
    // The colour to move ends the game by `end` once the question is answered Да.
    void endGameOnQuestion(const char* question, bool (*end)(Board&, int32_t), MoveKind kind);
    // The network menu and titles are in force.
    bool inNetworkGame() const;
    void placeWindow();
    // The board's cell in the window's present client area.
    int32_t boardCell() const;
    Mover mover() const;
    void chooseField(UINT id);
    // The field and rule items' check marks after the board's field and rule.
    void showFieldAndRule();
    void showMoverPane(const TurnPane& pane);
    bool isChecked(UINT id) const;
    void stopWorkers();
    // Stops the worker's think and, while the strong computer is chosen, waits
    // for the worker, which then ends at once.
    void stopStrongWorker(std::atomic<bool>& stop, std::unique_ptr<CWinThread>& worker);
    void setThinkTime(UINT id, int32_t ms);
    void paintSettledPicture(CPaintDC& dc, const CRect& client);
    // The caller holds boardLock.
    std::string nodeLineAt(CPoint point);

    // The last picture drawn with the board at rest, for paints that find it busy.
    CBitmap settledPicture;
    std::string settledScore;
    // A mouse move over a busy board, whose node line the next paint writes.
    std::optional<CPoint> nodeLineToWrite;

    // False once the window is destroyed, for a handler that outlives it.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    // The file that the game was last saved to or opened from; empty after a new game.
    std::string gameFile;

    std::mutex paintLock;
    std::condition_variable painted;
    uint64_t paintCount = 0;

    // The menu "партия" and the move list (ui/record_commands.cpp).
    bool routeRecordMessage(const WindowMessage& msg, LRESULT& result);
    void createMoveList();
    // Before the position moves along the record: false in a network game;
    // otherwise computer-only play ends and a reply being thought about is
    // stopped and waited for.
    bool beginNavigation();
    // After it: the pickers follow the position, and the window paints it.
    void endNavigation();
    // Against the computer: a dot of the computer's colour, which an undo
    // goes back over.
    bool isComputerDot(const RecordMove& move) const;
    void stepContinuation(int32_t step);
    void chooseFromMoveList(int row, int subRow);
    // Paint, with boardLock held: move numbers on the dots, the place in the
    // title, the move list.
    void showRecord(CDC& dc, int32_t cell);
    void showPlaceInTitle();
    // The colour of the last dot placed with the mouse; 0 before any.
    int32_t humanColour = 0;
    // Counts the record's changes, so that the move list is rebuilt only after one.
    std::atomic<uint64_t> recordVersion = 0;
    uint64_t listedVersion = 0;
    // What the title carries after its own text while the position is in the past.
    std::string placeSuffix;
    int wheelRest = 0;

    bool routeReviewMessage(const WindowMessage& msg, LRESULT& result);
    void createReviewDock();
    void finishReview();
    void showReviewGraph(bool show);
    // After a new record: the dock shows while the record has values.
    void showReviewOfRecord();
    void goToReviewed(int32_t node);
    // Paint, with boardLock held: the graph of the line and the mark of the
    // current move; the items grayed where they are not offered.
    void showReview();
    // Set once the player chooses a thinking time.
    bool thinkChosen = false;

    bool routeAnalysisMessage(const WindowMessage& msg, LRESULT& result);
    void analysisOff();
    void onAnalysisTimer();
    // Paint, with boardLock held: the hint and the analysis' marks while their
    // position is on the board; the items grayed where they are not offered.
    void showAnalysis(CDC& dc, int32_t cell);
    // The fifth pane says the analysis' line while the mode is on.
    TurnPane withAnalysisLine(TurnPane pane);

    // With boardLock held: the player is to move against our strong computer,
    // in no network game and out of analysis mode, with the item on.
    bool mayPonder() const;
    // With boardLock held: the position on the board goes to the ponder when
    // it may think over it, and a think over another one ends at once.
    void askPonder();
    // The same, taking boardLock.
    void followPonder();
    // The ponder's think ends, its worker waiting for the next position.
    void takeBackPonder();
    // Stops the worker and waits for it.
    void endPonderWorker();
};
