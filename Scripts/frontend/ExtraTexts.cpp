/*
 * Holds interface texts in a compile-time table and hands them out by entry and language.
 * extraText picks the row by the entry's number and the column by the language's number, without a
 * search, so the order of rows and columns carries the meaning. A constexpr check compares the
 * table with the enumeration during the build. Texts with changing parts hold "{}" marks, which
 * fillIn replaces afterwards with values the caller has already turned into strings. The table is
 * read-only and neither function keeps state between calls.
 */
#include "frontend/ExtraTexts.h"

#include <array>

namespace cw::wording {
namespace {

// One row per entry, in the order of `Extra`; the texts in the order of `Language`: English, French,
// German, Italian, Portuguese, Spanish, Russian, Japanese, Korean, Simplified and Traditional Chinese.
struct Row {
    // extraText does not read this field; it is there so that rowsInOrderAndFull can compare each
    // row's name with its position.
    Extra entry;
    std::array<std::string_view, kLanguageCount> text;
};

// The "{}" marks carry no number and are filled from left to right in whatever language is chosen.
// Each translation therefore has to name its values in the same order as the others:
// LinePackDoneInfo has the solved levels first and the pack's levels second, in "{} of {} levels
// solved" as in "{} niveaux résolus sur {}". A translation whose grammar prefers the other order
// has to be reworded, as it would show the values swapped without any error.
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
    {Extra::GameLines,
     {"Lines", "Lignes", "Linien", "Linee", "Linhas", "Líneas", "Линии", "ライン", "라인", "连线", "連線"}},
    {Extra::GameSlide,
     {"Slide", "Taquin", "Schieben", "Scorri", "Deslizar", "Deslizar", "Пятнашки", "スライド", "슬라이드", "滑块",
      "滑塊"}},
    {Extra::LineTitle,
     {"Connect the dots", "Reliez les points", "Verbinde die Punkte", "Collega i punti", "Ligue os pontos",
      "Une los puntos", "Соедините точки", "点をつなごう", "점을 이어 보세요", "连接圆点", "連接圓點"}},
    {Extra::LineLevel,
     {"Level {}", "Niveau {}", "Rätsel {}", "Livello {}", "Nível {}", "Nivel {}", "Уровень {}", "レベル {}",
      "레벨 {}", "第 {} 关", "第 {} 關"}},
    {Extra::LineMoves,
     {"Moves: {} / {}", "Coups : {} / {}", "Züge: {} / {}", "Mosse: {} / {}", "Jogadas: {} / {}",
      "Movimientos: {} / {}", "Ходы: {} / {}", "手数: {} / {}", "이동: {} / {}", "步数：{} / {}", "步數：{} / {}"}},
    {Extra::LineBest,
     {"Best: {}", "Record : {}", "Bestwert: {}", "Record: {}", "Recorde: {}", "Récord: {}", "Рекорд: {}",
      "ベスト: {}", "최고 기록: {}", "最佳：{}", "最佳：{}"}},
    {Extra::LineHelp,
     {"Join the dots of each colour and fill every cell",
      "Reliez les points de même couleur et remplissez toutes les cases",
      "Verbinde gleichfarbige Punkte und fülle jedes Feld",
      "Unisci i punti dello stesso colore e riempi tutte le caselle",
      "Ligue os pontos da mesma cor e preencha todas as casas",
      "Une los puntos del mismo color y llena todas las casillas",
      "Соедините точки одного цвета и заполните все клетки", "同じ色の点をつなぎ、すべてのマスを埋めよう",
      "같은 색 점을 잇고 모든 칸을 채우세요", "连接同色圆点，填满每个格子", "連接同色圓點，填滿每個格子"}},
    {Extra::LineSolved,
     {"Solved!", "Résolu !", "Gelöst!", "Risolto!", "Resolvido!", "¡Resuelto!", "Решено!", "クリア！", "해결!",
      "完成！", "完成！"}},
    {Extra::LinePerfect,
     {"Perfect!", "Parfait !", "Perfekt!", "Perfetto!", "Perfeito!", "¡Perfecto!", "Идеально!", "パーフェクト！",
      "완벽해요!", "完美！", "完美！"}},
    {Extra::LineSolvedIn,
     {"Solved in {} moves", "Résolu en {} coups", "Gelöst in {} Zügen", "Risolto in {} mosse",
      "Resolvido em {} jogadas", "Resuelto en {} movimientos", "Решено, ходов: {}", "{}手でクリア",
      "{}번 만에 해결", "用 {} 步完成", "用 {} 步完成"}},
    {Extra::LineHintAsk,
     {"Show one line of the solution for {} diamond?", "Montrer une ligne de la solution pour {} diamant ?",
      "Eine Linie der Lösung für {} Diamant zeigen?", "Mostrare una linea della soluzione per {} diamante?",
      "Mostrar uma linha da solução por {} diamante?", "¿Mostrar una línea de la solución por {} diamante?",
      "Показать одну линию решения за {} алмаз?", "ダイヤ{}個で答えのラインを1本見せますか？",
      "다이아몬드 {}개로 정답 선 하나를 볼까요?", "花费 {} 颗钻石显示一条答案线吗？", "花費 {} 顆鑽石顯示一條答案線嗎？"}},
    {Extra::LineHintShow,
     {"Show", "Montrer", "Zeigen", "Mostra", "Mostrar", "Mostrar", "Показать", "見る", "보기", "显示", "顯示"}},
    {Extra::LineCancel,
     {"Cancel", "Annuler", "Abbrechen", "Annulla", "Cancelar", "Cancelar", "Отмена", "キャンセル", "취소", "取消",
      "取消"}},
    {Extra::LineNoDiamonds,
     {"Not enough diamonds", "Pas assez de diamants", "Nicht genug Diamanten", "Diamanti insufficienti",
      "Diamantes insuficientes", "No tienes suficientes diamantes", "Недостаточно алмазов",
      "ダイヤが足りません", "다이아몬드가 부족합니다", "钻石不足", "鑽石不足"}},
    {Extra::LinePackDone,
     {"Pack complete!", "Pack terminé !", "Paket geschafft!", "Pacchetto completato!", "Pacote concluído!",
      "¡Paquete completado!", "Набор пройден!", "パック制覇！", "팩 완료!", "关卡包完成！", "關卡包完成！"}},
    {Extra::LinePackEnd,
     {"End of the pack", "Fin du pack", "Ende des Pakets", "Fine del pacchetto", "Fim do pacote",
      "Fin del paquete", "Конец набора", "パックの最後です", "팩의 마지막입니다", "关卡包已到最后", "關卡包已到最後"}},
    {Extra::LinePackDoneInfo,
     {"{} of {} levels solved", "{} niveaux résolus sur {}", "{} von {} Leveln gelöst", "{} livelli risolti su {}",
      "{} de {} níveis resolvidos", "{} de {} niveles resueltos", "Решено уровней: {} из {}",
      "{} / {} レベルをクリア", "{} / {} 레벨 해결", "已完成 {} / {} 关", "已完成 {} / {} 關"}},
    {Extra::LineNextPack,
     {"Next pack", "Pack suivant", "Nächstes Paket", "Pacchetto successivo", "Próximo pacote", "Siguiente paquete",
      "Следующий набор", "次のパック", "다음 팩", "下一个关卡包", "下一個關卡包"}},
    {Extra::LineAllPacks,
     {"All packs", "Tous les packs", "Alle Pakete", "Tutti i pacchetti", "Todos os pacotes", "Todos los paquetes",
      "Все наборы", "パック一覧", "모든 팩", "全部关卡包", "全部關卡包"}},
    {Extra::MyLevels,
     {"My levels", "Mes niveaux", "Meine Level", "I miei livelli", "Meus níveis", "Mis niveles", "Мои уровни",
      "マイレベル", "내 레벨", "我的关卡", "我的關卡"}},
    {Extra::OwnLevelCount,
     {"{} levels", "{} niveaux", "{} Level", "{} livelli", "{} níveis", "{} niveles", "Уровней: {}", "{} レベル",
      "{}개 레벨", "{} 个关卡", "{} 個關卡"}},
    {Extra::OwnShelfHelp,
     {"Drop level files on this window, or copy levels and press Ctrl+V",
      "Déposez des fichiers de niveaux sur cette fenêtre, ou copiez des niveaux et appuyez sur Ctrl+V",
      "Level-Dateien auf dieses Fenster ziehen oder Level kopieren und Strg+V drücken",
      "Trascina file di livelli su questa finestra, oppure copia dei livelli e premi Ctrl+V",
      "Arraste arquivos de níveis para esta janela, ou copie níveis e pressione Ctrl+V",
      "Arrastra archivos de niveles a esta ventana, o copia niveles y pulsa Ctrl+V",
      "Перетащите файлы уровней в это окно или скопируйте уровни и нажмите Ctrl+V",
      "レベルのファイルをこのウィンドウにドロップするか、レベルをコピーして Ctrl+V を押してください",
      "레벨 파일을 이 창에 끌어다 놓거나, 레벨을 복사한 뒤 Ctrl+V를 누르세요",
      "将关卡文件拖到此窗口，或复制关卡后按 Ctrl+V", "將關卡檔案拖到此視窗，或複製關卡後按 Ctrl+V"}},
    {Extra::OwnRemoveAsk,
     {"Remove \"{}\"?", "Supprimer « {} » ?", "„{}“ entfernen?", "Rimuovere \"{}\"?", "Remover \"{}\"?",
      "¿Quitar \"{}\"?", "Удалить «{}»?", "「{}」を削除しますか？", "\"{}\"을(를) 삭제할까요?", "删除“{}”吗？",
      "刪除「{}」嗎？"}},
    {Extra::OwnLevelsAdded,
     {"{} levels added to \"{}\"", "{} niveaux ajoutés à « {} »", "{} Level zu „{}“ hinzugefügt",
      "{} livelli aggiunti a \"{}\"", "{} níveis adicionados a \"{}\"", "{} niveles añadidos a \"{}\"",
      "Добавлено уровней: {} в «{}»", "{} レベルを「{}」に追加しました", "레벨 {}개를 \"{}\"에 추가했습니다",
      "已添加 {} 个关卡到“{}”", "已新增 {} 個關卡到「{}」"}},
    {Extra::OwnLevelsSkipped,
     {"Left out for faults: {}", "{} niveaux écartés pour des défauts", "{} Level wegen Fehlern ausgelassen",
      "{} livelli esclusi per errori", "{} níveis deixados de fora por falhas", "{} niveles omitidos por fallos",
      "Пропущено уровней с ошибками: {}", "不備のある {} レベルを除外しました", "오류가 있는 레벨 {}개를 제외했습니다",
      "{} 个关卡因错误被略过", "{} 個關卡因錯誤被略過"}},
    {Extra::OwnNothingToPaste,
     {"The clipboard holds no level and no moves", "Le presse-papiers ne contient ni niveau ni coups",
      "Die Zwischenablage enthält weder Level noch Züge", "Gli appunti non contengono livelli né mosse",
      "A área de transferência não tem níveis nem movimentos", "El portapapeles no tiene niveles ni movimientos",
      "В буфере обмена нет ни уровней, ни ходов", "クリップボードにレベルも手順もありません",
      "클립보드에 레벨도 이동도 없습니다", "剪贴板中没有关卡，也没有步骤", "剪貼簿中沒有關卡，也沒有步驟"}},
    {Extra::OwnNoSolutionYet,
     {"Our solver has no solution for this level yet", "Notre solveur n'a pas encore de solution pour ce niveau",
      "Unser Löser hat für dieses Level noch keine Lösung", "Il nostro risolutore non ha ancora una soluzione",
      "Nosso solucionador ainda não tem solução para este nível",
      "Nuestro solucionador aún no tiene solución para este nivel",
      "У нашего решателя пока нет решения для этого уровня", "このレベルの解答はまだ見つかっていません",
      "이 레벨의 풀이를 아직 찾지 못했습니다", "求解器尚未找到此关卡的解法", "求解器尚未找到此關卡的解法"}},
    {Extra::OwnScoredByBest,
     {"No reference yet: stars against your best", "Pas encore de référence : étoiles selon votre record",
      "Noch keine Referenz: Sterne nach deiner Bestleistung", "Nessun riferimento: stelle rispetto al tuo record",
      "Sem referência ainda: estrelas pelo seu recorde", "Aún sin referencia: estrellas según tu récord",
      "Эталона пока нет: звёзды по вашему рекорду", "基準がまだないため、自己ベストで星を決めました",
      "아직 기준이 없어 최고 기록으로 별을 매겼습니다", "暂无参考：按你的最佳成绩计星", "暫無參考：按你的最佳成績計星"}},
    {Extra::CopySolution,
     {"Copy solution", "Copier la solution", "Lösung kopieren", "Copia soluzione", "Copiar solução", "Copiar solución",
      "Копировать решение", "解答をコピー", "풀이 복사", "复制解法", "複製解法"}},
    {Extra::MovesCopied,
     {"{} moves copied", "{} coups copiés", "{} Züge kopiert", "{} mosse copiate", "{} movimentos copiados",
      "{} movimientos copiados", "Скопировано ходов: {}", "{} 手をコピーしました", "이동 {}개를 복사했습니다",
      "已复制 {} 步", "已複製 {} 步"}},
    {Extra::MovesStopped,
     {"Move {} cannot be played here; stopped before it", "Le coup {} est impossible ici ; arrêt avant lui",
      "Zug {} ist hier nicht möglich; davor angehalten", "La mossa {} non si può fare qui; fermato prima",
      "O movimento {} não pode ser feito aqui; parado antes dele",
      "El movimiento {} no se puede hacer aquí; detenido antes", "Ход {} здесь невозможен; остановлено перед ним",
      "{} 手目はここでは指せないため、その手前で止めました", "{}번째 이동은 여기서 할 수 없어 그 앞에서 멈췄습니다",
      "第 {} 步无法执行，已停在它之前", "第 {} 步無法執行，已停在它之前"}},
};

// Compares the table with Extra so that a lookup by position can rely on it. It tests the number
// of rows, the entry named in each row and that no text is blank. It cannot tell whether a text
// stands in the right language's column or has the right number of marks, so those need care by
// hand when a row is edited.
constexpr bool rowsInOrderAndFull() {
    // The count is compared first because the loop walks only the rows that exist: rows left off
    // at the end would go unnoticed there. kExtraCount is taken from Extra::Count, so it grows
    // with each name added before Count.
    if (std::size(kRows) != static_cast<std::size_t>(kExtraCount)) return false;
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        // Enumerators without explicit values count up from 0, so row i has to name the entry
        // whose number is i: row 0 Restarted, row 1 TakeBack. A row inserted or moved out of place
        // fails here at the first position that differs.
        if (kRows[i].entry != static_cast<Extra>(i)) return false;
        // A row with fewer texts than kLanguageCount still compiles, as the array elements left
        // out become empty views. Ten texts for eleven languages would leave the eleventh empty,
        // and this test finds it. Too many texts are already refused by the compiler.
        for (std::string_view text : kRows[i].text)
            if (text.empty()) return false;
    }
    return true;
}
// The compiler evaluates this condition, which is why kRows and the function are both constexpr. A
// false result ends the build with this message, and nothing is left to test at run time.
static_assert(rowsInOrderAndFull(), "one full row per extra text, in the order of Extra");

}  // namespace

// The view returned points into a string literal, so it stays valid for the whole run and needs no
// copy to be kept. fillIn takes a std::string, and a view does not convert to one by itself, so a
// text with marks has to be made into a string explicitly first.
std::string_view extraText(Language language, Extra entry) {
    // The cast to an unsigned type makes one comparison enough: a negative value turns into a huge
    // number and fails the test below just like one past the end.
    const auto row = static_cast<std::size_t>(entry);
    // An entry without a row gives an empty view, not an error, so the caller simply gets blank
    // text.
    if (row >= std::size(kRows)) return {};
    // The language indexes the row directly, so its number must be below kLanguageCount.
    // Reordering the Language enumeration would mean reordering the texts of every row too, and
    // the compile-time check would not notice if that were forgotten.
    return kRows[row].text[static_cast<std::size_t>(language)];
}

// Edits its own copy of the text, taken by value. With "Moves: {} / {}" and the values "5" and
// "4", the mark at index 7 becomes "5", the search resumes at 8, and the second mark, now at 11,
// becomes "4", which gives "Moves: 5 / 4". Marks beyond the last value stay in the text as they
// are.
std::string fillIn(std::string text, std::initializer_list<std::string> values) {
    std::size_t from = 0;
    for (const std::string& v : values) {
        const std::size_t at = text.find("{}", from);
        // More values than marks is no error: once no mark is left, the remaining values are
        // ignored.
        if (at == std::string::npos) break;
        // The 2 is the length of the mark itself. An empty value just removes the mark.
        text.replace(at, 2, v);
        // The search goes on behind the inserted value, so a value that itself contains "{}" is
        // shown as it is and not filled again. Filling "{} {}" with "{}" and "7" gives "{} 7";
        // resuming at the start of the inserted value would give "7 {}".
        from = at + v.size();
    }
    return text;
}

}  // namespace cw::wording
