#include "frontend/ExtraTexts.h"

#include <array>

namespace cw::wording {
namespace {

// One row per entry, in the order of `Extra`; the texts in the order of `Language`: English, French,
// German, Italian, Portuguese, Spanish, Russian, Japanese, Korean, Simplified and Traditional Chinese.
struct Row {
    Extra entry;
    std::array<std::string_view, kLanguageCount> text;
};

constexpr Row kRows[] = {
    {Extra::Restarted,
     {"Restarted", "Recommencé", "Neu gestartet", "Ricominciato", "Reiniciado", "Reiniciado", "Начато заново",
      "やり直しました", "다시 시작함", "已重新开始", "已重新開始"}},
    {Extra::TakeBack,
     {"Take back", "Annuler", "Rückgängig", "Annulla", "Desfazer", "Deshacer", "Вернуть", "元に戻す",
      "되돌리기", "撤销", "復原"}},
    {Extra::ContinueOffer,
     {"Continue where you left off?", "Reprendre là où vous en étiez ?",
      "Dort weitermachen, wo du aufgehört hast?", "Riprendere da dove eri rimasto?",
      "Continuar de onde parou?", "¿Continuar donde lo dejaste?",
      "Продолжить с того места, где вы остановились?", "続きから再開しますか？",
      "중단한 곳부터 계속할까요?", "从上次离开的地方继续吗？", "從上次離開的地方繼續嗎？"}},
    {Extra::NoSolutionHere,
     {"No solution from here", "Plus de solution à partir d'ici", "Von hier aus keine Lösung",
      "Nessuna soluzione da qui", "Sem solução a partir daqui", "No hay solución desde aquí",
      "Отсюда решения нет", "ここからは解けません", "여기서는 풀 수 없습니다", "从这里无解", "從這裡無解"}},
    {Extra::NoHintInTime,
     {"No hint found in time", "Aucun indice trouvé à temps", "Kein Tipp rechtzeitig gefunden",
      "Nessun suggerimento trovato in tempo", "Nenhuma dica encontrada a tempo",
      "No se encontró una pista a tiempo", "Подсказка не найдена вовремя",
      "時間内にヒントが見つかりませんでした", "시간 안에 힌트를 찾지 못했습니다", "未能及时找到提示",
      "未能及時找到提示"}},
    {Extra::SlideTitle,
     {"Sliding puzzle", "Taquin", "Schiebepuzzle", "Gioco del quindici", "Quebra-cabeça deslizante",
      "Rompecabezas deslizante", "Пятнашки", "スライドパズル", "슬라이드 퍼즐", "滑块拼图", "滑塊拼圖"}},
    {Extra::SlideMoves,
     {"Moves: {}", "Coups : {}", "Züge: {}", "Mosse: {}", "Jogadas: {}", "Movimientos: {}", "Ходы: {}",
      "手数: {}", "이동: {}", "步数：{}", "步數：{}"}},
    {Extra::SlideTime,
     {"Time: {}", "Temps : {}", "Zeit: {}", "Tempo: {}", "Tempo: {}", "Tiempo: {}", "Время: {}", "時間: {}",
      "시간: {}", "用时：{}", "用時：{}"}},
    {Extra::SlideBest,
     {"Best: {} moves · {}", "Record : {} coups · {}", "Bestwert: {} Züge · {}", "Record: {} mosse · {}",
      "Recorde: {} jogadas · {}", "Récord: {} movimientos · {}", "Рекорд: ходы {} · время {}",
      "ベスト: {}手 · {}", "최고 기록: {}회 · {}", "最佳：{}步 · {}", "最佳：{}步 · {}"}},
    {Extra::SlideNoBest,
     {"No best yet", "Pas encore de record", "Noch kein Bestwert", "Nessun record ancora", "Ainda sem recorde",
      "Aún sin récord", "Рекорда пока нет", "まだ記録がありません", "아직 기록이 없습니다", "暂无最佳记录",
      "暫無最佳紀錄"}},
    {Extra::SlideSolved,
     {"Solved in {} moves, {}!", "Résolu en {} coups, {} !", "Gelöst in {} Zügen, {}!",
      "Risolto in {} mosse, {}!", "Resolvido em {} jogadas, {}!", "¡Resuelto en {} movimientos, {}!",
      "Собрано! Ходы: {}, время: {}", "完成！{}手・{}", "완성! {}회 · {}", "完成！{}步，{}", "完成！{}步，{}"}},
    {Extra::SlideNewBest,
     {"New best!", "Nouveau record !", "Neuer Bestwert!", "Nuovo record!", "Novo recorde!", "¡Nuevo récord!",
      "Новый рекорд!", "ベスト更新！", "최고 기록 경신!", "新纪录！", "新紀錄！"}},
    {Extra::SlideShuffle,
     {"Shuffle", "Mélanger", "Mischen", "Mescola", "Embaralhar", "Mezclar", "Перемешать", "シャッフル", "섞기",
      "打乱", "打亂"}},
    {Extra::SlideHelp,
     {"Tap a tile beside the gap to slide it", "Touchez une pièce voisine du trou pour la faire glisser",
      "Tippe auf ein Teil neben der Lücke, um es zu schieben",
      "Tocca una tessera accanto allo spazio vuoto per farla scorrere",
      "Toque numa peça ao lado do espaço vazio para deslizá-la", "Toca una pieza junto al hueco para deslizarla",
      "Нажмите на плитку рядом с пустым местом, чтобы сдвинуть её", "空いたマスの隣のタイルをタップして動かします",
      "빈칸 옆의 타일을 눌러 밀어 보세요", "点击空格旁的方块即可滑动", "點擊空格旁的方塊即可滑動"}},
};

constexpr bool rowsInOrderAndFull() {
    if (std::size(kRows) != static_cast<std::size_t>(kExtraCount)) return false;
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        if (kRows[i].entry != static_cast<Extra>(i)) return false;
        for (std::string_view text : kRows[i].text)
            if (text.empty()) return false;
    }
    return true;
}
static_assert(rowsInOrderAndFull(), "one full row per extra text, in the order of Extra");

}  // namespace

std::string_view extraText(Language language, Extra entry) {
    const auto row = static_cast<std::size_t>(entry);
    if (row >= std::size(kRows)) return {};
    return kRows[row].text[static_cast<std::size_t>(language)];
}

}  // namespace cw::wording
