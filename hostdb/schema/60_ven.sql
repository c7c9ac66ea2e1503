-- KOVRA_VEN: products and their SIF classification, entities (suppliers and
-- customers), receptions, sales orders, export documents, returns, the
-- product stock account and the stock map's work table.

CREATE TABLE IF NOT EXISTS kovra_ven.categoria_sif (
    id_categoria_sif  numeric PRIMARY KEY,
    descricao         varchar(100)
);

CREATE OR REPLACE VIEW kovra_ven.v_categoria_sif AS
SELECT c.id_categoria_sif,
       c.descricao
  FROM kovra_ven.categoria_sif c;

-- Sales lines; the code travels as text.
CREATE TABLE IF NOT EXISTS kovra_ven.linha (
    sequencial_linha  numeric PRIMARY KEY,
    codigo_linha      varchar(10),
    descricao         varchar(60)
);
CREATE INDEX IF NOT EXISTS linha_codigo_ix ON kovra_ven.linha (codigo_linha);

-- COMESTIVEL is 1 for an edible product.
CREATE TABLE IF NOT EXISTS kovra_ven.produto (
    sequencial_produto     numeric PRIMARY KEY,
    codigo_produto         varchar(20),
    descricao              varchar(120),
    codigo_material        numeric,
    sequencial_linha       numeric,
    id_grupo               numeric,
    id_categoria_sif       numeric,
    id_inspecao_federal    numeric,
    comestivel             numeric,
    tipo_classificacao     varchar(3),
    movimentacao_producao  varchar(1),
    data_criacao           timestamp(0)
);
CREATE INDEX IF NOT EXISTS produto_material_ix ON kovra_ven.produto (codigo_material);
CREATE INDEX IF NOT EXISTS produto_categoria_ix ON kovra_ven.produto (id_categoria_sif);

-- Suppliers and customers; UF 'EX' marks a foreign one.
CREATE TABLE IF NOT EXISTS kovra_ven.entidade (
    id_entidade  numeric PRIMARY KEY,
    nome         varchar(100),
    cidade       varchar(60),
    uf           varchar(2),
    id_pais      numeric
);

-- Receptions of products and raw material.
CREATE TABLE IF NOT EXISTS kovra_ven.recepcao_produto (
    id_recepcao_produto  numeric PRIMARY KEY,
    codigo_empresa       numeric,
    id_entidade          numeric,
    tipo_recepcao        varchar(1),
    data_recepcao        timestamp(0),
    data_encerramento    timestamp(0)
);
CREATE INDEX IF NOT EXISTS recepcao_produto_data_ix ON kovra_ven.recepcao_produto (data_recepcao);

CREATE SEQUENCE IF NOT EXISTS kovra_ven.item_recepcao_produto_seq AS bigint;
CREATE TABLE IF NOT EXISTS kovra_ven.item_recepcao_produto (
    id_item_recepcao_produto  numeric PRIMARY KEY DEFAULT nextval('kovra_ven.item_recepcao_produto_seq'),
    id_recepcao_produto       numeric,
    sequencial_produto        numeric,
    numero_caixa              numeric,
    peso                      numeric
);
ALTER SEQUENCE kovra_ven.item_recepcao_produto_seq OWNED BY kovra_ven.item_recepcao_produto.id_item_recepcao_produto;
CREATE INDEX IF NOT EXISTS item_recepcao_produto_recepcao_ix ON kovra_ven.item_recepcao_produto (id_recepcao_produto);

-- Sales orders.
CREATE TABLE IF NOT EXISTS kovra_ven.categoria_pedido (
    sequencial_categoria_pedido  numeric PRIMARY KEY,
    descricao                    varchar(60),
    operacao                     varchar(1)
);

CREATE TABLE IF NOT EXISTS kovra_ven.pedido (
    sequencial_pedido            numeric PRIMARY KEY,
    codigo_empresa               numeric,
    codigo_cliente               numeric,
    sequencial_categoria_pedido  numeric,
    situacao                     varchar(1),
    origem                       varchar(1),
    data_faturamento             timestamp(0)
);
CREATE INDEX IF NOT EXISTS pedido_faturamento_ix ON kovra_ven.pedido (data_faturamento);

CREATE SEQUENCE IF NOT EXISTS kovra_ven.item_pedido_seq AS bigint;
CREATE TABLE IF NOT EXISTS kovra_ven.item_pedido (
    sequencial_item_pedido  numeric PRIMARY KEY DEFAULT nextval('kovra_ven.item_pedido_seq'),
    sequencial_pedido       numeric,
    sequencial_produto      numeric,
    quantidade_peso         numeric
);
ALTER SEQUENCE kovra_ven.item_pedido_seq OWNED BY kovra_ven.item_pedido.sequencial_item_pedido;
CREATE INDEX IF NOT EXISTS item_pedido_pedido_ix ON kovra_ven.item_pedido (sequencial_pedido);

-- Export documents: sales order (destination country), invoice, container.
CREATE TABLE IF NOT EXISTS kovra_ven.ordem_venda (
    id_ordem_venda  numeric PRIMARY KEY,
    pais_destino    numeric
);

CREATE TABLE IF NOT EXISTS kovra_ven.invoice (
    id_invoice      numeric PRIMARY KEY,
    id_ordem_venda  numeric
);
CREATE INDEX IF NOT EXISTS invoice_ordem_venda_ix ON kovra_ven.invoice (id_ordem_venda);

CREATE SEQUENCE IF NOT EXISTS kovra_ven.container_seq AS bigint;
CREATE TABLE IF NOT EXISTS kovra_ven.container (
    id_container       numeric PRIMARY KEY DEFAULT nextval('kovra_ven.container_seq'),
    sequencial_pedido  numeric,
    id_invoice         numeric,
    numero_container   varchar(20)
);
ALTER SEQUENCE kovra_ven.container_seq OWNED BY kovra_ven.container.id_container;
CREATE INDEX IF NOT EXISTS container_pedido_ix ON kovra_ven.container (sequencial_pedido);
CREATE INDEX IF NOT EXISTS container_invoice_ix ON kovra_ven.container (id_invoice);

-- Returns: report, lots and their items.
CREATE TABLE IF NOT EXISTS kovra_ven.boletim_ocorrencia_dev (
    id_boletim_ocorrencia_dev  numeric PRIMARY KEY,
    sequencial_pedido          numeric,
    sequencial_nota_entrada    numeric,
    codigo_cliente             numeric
);
CREATE INDEX IF NOT EXISTS boletim_ocorrencia_dev_pedido_ix ON kovra_ven.boletim_ocorrencia_dev (sequencial_pedido);
CREATE INDEX IF NOT EXISTS boletim_ocorrencia_dev_nota_ix ON kovra_ven.boletim_ocorrencia_dev (sequencial_nota_entrada);

CREATE TABLE IF NOT EXISTS kovra_ven.lote_devolucao (
    id_lote_devolucao          numeric PRIMARY KEY,
    id_boletim_ocorrencia_dev  numeric
);
CREATE INDEX IF NOT EXISTS lote_devolucao_boletim_ix ON kovra_ven.lote_devolucao (id_boletim_ocorrencia_dev);

CREATE SEQUENCE IF NOT EXISTS kovra_ven.item_lote_devolucao_seq AS bigint;
CREATE TABLE IF NOT EXISTS kovra_ven.item_lote_devolucao (
    id_item_lote_devolucao  numeric PRIMARY KEY DEFAULT nextval('kovra_ven.item_lote_devolucao_seq'),
    id_lote_devolucao       numeric,
    sequencial_produto      numeric,
    peso                    numeric
);
ALTER SEQUENCE kovra_ven.item_lote_devolucao_seq OWNED BY kovra_ven.item_lote_devolucao.id_item_lote_devolucao;
CREATE INDEX IF NOT EXISTS item_lote_devolucao_lote_ix ON kovra_ven.item_lote_devolucao (id_lote_devolucao);

-- Product stock account: links a stock entry (CONTA_CORRENTE_ESTOQUE, the
-- SEQUENCIAL_MATERIAL of KOVRA_MAT.CONTA_CORRENTE_ESTOQUE) to a production table.
CREATE SEQUENCE IF NOT EXISTS kovra_ven.conta_corrente_produto_seq AS bigint;
CREATE TABLE IF NOT EXISTS kovra_ven.conta_corrente_produto (
    id_conta_corrente_produto  numeric PRIMARY KEY DEFAULT nextval('kovra_ven.conta_corrente_produto_seq'),
    sequencial_produto         numeric,
    conta_corrente_estoque     numeric,
    codigo_tipo_movimentacao   numeric,
    id_tabela_pcp              numeric,
    data_saldo                 timestamp(0)
);
ALTER SEQUENCE kovra_ven.conta_corrente_produto_seq OWNED BY kovra_ven.conta_corrente_produto.id_conta_corrente_produto;
CREATE INDEX IF NOT EXISTS conta_corrente_produto_data_ix ON kovra_ven.conta_corrente_produto (data_saldo);
CREATE INDEX IF NOT EXISTS conta_corrente_produto_estoque_ix ON kovra_ven.conta_corrente_produto (conta_corrente_estoque);

-- Work table of the stock map, private to the database session (see 20_kovra.sql).
CREATE TABLE IF NOT EXISTS kovra_ven.mapa_sif_pcp063_tmp (
    data              timestamp(0),
    id_categoria_sif  numeric,
    descricao         varchar(100),
    codigo_inspecao   numeric,
    descricao_sif     varchar(400),
    comestivel        varchar(3),
    peso              numeric,
    session_id        text NOT NULL DEFAULT kovra.session_id()
);
CREATE INDEX IF NOT EXISTS mapa_sif_pcp063_tmp_sessao_ix ON kovra_ven.mapa_sif_pcp063_tmp (session_id, data);
