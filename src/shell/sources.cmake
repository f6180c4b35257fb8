# Scene flow, consent step, ads facade, analytics facade.
target_sources(skyswing_game PRIVATE
)
