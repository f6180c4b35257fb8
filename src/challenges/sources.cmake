# The challenge catalogue and the challenge bookkeeping.
target_sources(skyswing_game PRIVATE
)
