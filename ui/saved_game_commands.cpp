#include "ui/main_window.h"

#include "platform/file_dialog.h"
#include "sgf/game_file.h"
#include "sgf/saved_game.h"
#include "ui/game_file_texts.h"
#include "ui/resources.h"

namespace {

const char kGameFilter[] = "Сохранённые игры (*.sgf)|*.sgf|Все файлы (*)|*||";

} // namespace

void COrvaneMainWnd::OnSaveGame() {
    CFileDialog dialog(FALSE, "sgf", gameFile.empty() ? nullptr : gameFile.c_str(),
                       OFN_OVERWRITEPROMPT, kGameFilter, this);
    dialog.title = "Сохранить игру";
    if (dialog.DoModal() != IDOK) {
        return;
    }
    const std::string path = dialog.GetPathName();
    std::string text;
    {
        std::lock_guard<std::mutex> hold(boardLock);
        text = sgf::writeGame(board, &record);
    }
    std::vector<sgf::SaveWarning> warnings;
    if (const auto error = sgf::writeGameFile(path, text, &warnings)) {
        MessageBox(saveFailedText(path, *error), nullptr, MB_OK);
        return;
    }
    for (const sgf::SaveWarning& warning : warnings) {
        MessageBox(savedWithWarningText(path, warning), nullptr, MB_OK);
    }
    gameFile = path;
    if (!inNetworkGame()) {
        SetWindowText(titleWithFile(dialog.GetFileName()));
    }
}

void COrvaneMainWnd::OnOpenGame() {
    CFileDialog dialog(TRUE, "sgf", nullptr, OFN_FILEMUSTEXIST, kGameFilter, this);
    dialog.title = "Открыть игру";
    if (dialog.DoModal() != IDOK) {
        return;
    }
    const std::string path = dialog.GetPathName();
    // Read into a board of its own: the game in play stays untouched unless
    // the whole file is good.
    Board loaded;
    initBoard(loaded);
    GameRecord loadedRecord;
    const auto error = sgf::loadGame(path, loaded, &loadedRecord);
    const int32_t widthBefore = board.width;
    const int32_t heightBefore = board.height;
    if (!error) {
        std::lock_guard<std::mutex> hold(boardLock);
        sgf::swapGames(board, loaded);
        record = std::move(loadedRecord);
        ++recordVersion;
    }
    releaseBoard(loaded);
    if (error) {
        MessageBox(openFailedText(path, *error), nullptr, MB_OK);
        return;
    }
    const UINT playerItems[] = {ID_PLAYERS_1, ID_PLAYERS_2, ID_PLAYERS_3, ID_PLAYERS_4};
    const int32_t players = board.playerCount;
    setPlayers(playerItems[players - 1], players);
    showFieldAndRule();
    if (board.width != widthBefore || board.height != heightBefore) {
        placeWindow();
    }
    gameFile = path;
    SetWindowText(titleWithFile(dialog.GetFileName()));
    showReviewOfRecord();
    InvalidateRect(nullptr, TRUE);
}

bool COrvaneMainWnd::inNetworkGame() const {
    // The network titles and menu stand from the start of a network game to
    // the disconnect, with a check mark on the command that began it.
    const auto checked = [this](UINT id) {
        const int state = menu.GetMenuState(id);
        return state >= 0 && (state & MF_CHECKED) != 0;
    };
    return checked(ID_CONNECT) || checked(ID_BECOME_SERVER);
}
