# Home screen, daily gift, character selection.
target_sources(skyswing_game PRIVATE
)
