# The scripted tutorial and the small visual helpers.
target_sources(skyswing_game PRIVATE
)
