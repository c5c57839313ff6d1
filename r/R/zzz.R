# ggplot2's data pronoun, used in autoplot()'s aesthetics.
utils::globalVariables(".data")
